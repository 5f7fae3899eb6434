// A CallFrame over positions in checked wire bytes: each argument is the position of a value, so a
// setter's reads take texts and numbers where they are stored. The element stack, the list cursors
// and the kept instances live in WireMembers and are shared by the frames of one load, which nest like
// the values they read.
#include "wire_members.h"

#include <string>

#include "content_wire.h"
#include "core/member_frame_rules.h"
#include "engine/content/content_value.h"
#include "engine/core/object.h"

namespace engine::content_detail {
namespace {

namespace rules = member_frame_rules;

// Fills an object's properties by walking a stored map and handing each setter a frame placed on
// that entry's value. The setter's reads decode bytes at that position; a nested map becomes a new
// instance whose members are set by the same walk, so SetMembers and WireFrame call each other
// recursively. Argument 0 is the frame's own value, while list elements get indices into a shared
// stack and must be popped in reverse order. Value ends noted during a walk spare the enclosing
// walk from scanning the same bytes again.
constexpr int kElementBase = 1 << 20;  // indices at or above this name list elements
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::size_t kHeader = 1 + 4;  // tag and u32 length or count

}  // namespace

// Lives for one setter call. It notes the sizes of the shared cursor and instance stacks and cuts
// them back at its end, so frames must end in the reverse order of their creation.
class WireFrame final : public CallFrame {
 public:
  WireFrame(WireMembers& members, const ClassInfo& cls, std::string_view name, std::size_t at)
      : m_(members), cls_(cls), name_(name), at_(at), cursorsAtStart_(members.cursors_.size()),
        keptAtStart_(members.keep_.size()) {}
  ~WireFrame() {
    // Only ever shrinks: a plain resize could also grow the stack and add zeroed cursors.
    if (m_.cursors_.size() > cursorsAtStart_) m_.cursors_.resize(cursorsAtStart_);
    m_.keep_.resize(keptAtStart_);
  }
  WireFrame(const WireFrame&) = delete;
  WireFrame& operator=(const WireFrame&) = delete;

  int ArgCount() const override { return 1; }

  ArgKind KindOf(int index) const override {
    std::size_t at = Find(index);
    return at == kNone ? ArgKind::None : rules::ArgKindOf(VariantKind(at));
  }

  // Only an asset reference that resolves has a class to report. A map yields null, since its
  // class is decided by the parameter it is read into.
  const ClassInfo* ClassOf(int index) const override {
    std::size_t at = Find(index);
    if (at == kNone || Tag(at) != kTagAssetRef) return nullptr;
    Object* o = m_.Resolved(at);
    return o ? TypeRegistry::Global().ClassOfObject(*o, nullptr) : nullptr;
  }

  bool ToBool(int index) override {
    std::size_t at = Get(index);
    if (Tag(at) != kTagTrue && Tag(at) != kTagFalse) Mismatch(index, "boolean");
    return Tag(at) == kTagTrue;
  }

  double ToNumber(int index) override {
    std::size_t at = Get(index);
    // A double holds integers exactly only up to 2^53, so 9007199254740993 arrives as
    // 9007199254740992. ToInteger reads the stored 64 bits without that detour.
    if (Tag(at) == kTagInt) return static_cast<double>(Reader(at).I64("integer"));
    if (Tag(at) == kTagFloat) return Reader(at).F64("float");
    Mismatch(index, "number");
  }

  std::int64_t ToInteger(int index, std::int64_t min, std::int64_t max) override {
    std::size_t at = Get(index);
    if (Tag(at) == kTagInt) return rules::IntegerInRange(*this, index, Reader(at).I64("integer"), min, max);
    if (Tag(at) != kTagFloat) Mismatch(index, "number");
    return rules::TruncatedInRange(*this, index, Reader(at).F64("float"), min, max);
  }

  std::string_view ToString(int index) override {
    std::size_t at = Get(index);
    if (Tag(at) != kTagText && Tag(at) != kTagBytes) Mismatch(index, "string");
    // The view points into the wire bytes, so it is valid only as long as they are.
    return Reader(at).Str("text");
  }

  // A reference gives the loaded asset itself, a map gives a fresh instance, and null or an
  // unresolved reference gives nullptr when the parameter allows it.
  void* ToInstance(int index, const ClassInfo& cls, bool nullable) override {
    std::size_t at = Get(index);
    switch (Tag(at)) {
      case kTagNull:
        if (!nullable) Mismatch(index, cls.ShortName());
        return nullptr;
      case kTagAssetRef: {
        Object* o = m_.Resolved(at);
        if (!o) {
          if (!nullable) Mismatch(index, cls.ShortName());
          return nullptr;
        }
        void* self = rules::ObjectAs(cls, *o);
        if (!self) Mismatch(index, cls.ShortName());
        return self;
      }
      case kTagMap: {
        // The setter gets a raw pointer, so keep_ holds the instance until this frame ends. Frames
        // nested inside Build have already trimmed their own entries when this one is pushed.
        m_.keep_.push_back(Build(index, cls, at));
        return m_.keep_.back().get();
      }
      default: Mismatch(index, cls.ShortName());
    }
  }

  std::shared_ptr<void> ToShared(int index, const ClassInfo& cls, bool nullable) override {
    std::size_t at = Get(index);
    // Only a map can give shared ownership, because the instance is made here. A reference that
    // resolves is a mismatch, and one that does not counts as nil.
    if (Tag(at) == kTagMap) return Build(index, cls, at);
    if (IsNil(at)) {
      if (!nullable) Mismatch(index, cls.ShortName());
      return nullptr;
    }
    Mismatch(index, cls.ShortName());
  }

  std::shared_ptr<ScriptCallable> ToCallable(int index, bool nullable) override {
    // Stored data holds no script functions, so nil for a nullable parameter is the only value
    // accepted.
    if (nullable && IsNil(Get(index))) return nullptr;
    ArgError(index, rules::kNoScriptFunction);
  }

  Variant ToVariant(int index) override {
    std::size_t at = Get(index);
    // Unlike the other reads, this one decodes a whole value tree. The slice ends exactly where
    // the value does, and base_ + at keeps error offsets relative to the source.
    ContentValue value = DecodeContentValue(m_.bytes_.subspan(at, m_.End(at) - at), m_.source_, m_.base_ + at);
    return VariantFromContent(std::move(value), m_.links_.Resolver());
  }

  std::size_t ListSize(int index) override {
    std::size_t at = Get(index);
    if (Tag(at) != kTagList) Mismatch(index, "list");
    return Reader(at).U32("list");
  }

  int ListElement(int index, std::size_t k) override {
    std::size_t at = Get(index);
    // ListSize also rejects a value that is no list, so Element runs only on a real list with k in
    // range.
    if (k >= ListSize(index)) ArgError(index, "list index out of range");
    m_.elements_.push_back(m_.Element(at, k));
    // With an empty stack the first element gets index 1048576 (1 << 20), and an element of a list
    // inside it gets 1048577. An index is reused once its element is popped.
    return kElementBase + static_cast<int>(m_.elements_.size()) - 1;
  }
  void PopElement() override {
    m_.ReleaseElement(m_.elements_.back());
    m_.elements_.pop_back();
  }

  // A setter gives no results.
  void PushNil() override {}
  void PushBool(bool) override {}
  void PushNumber(double) override {}
  void PushInteger(std::int64_t) override {}
  void PushString(std::string_view) override {}
  void PushObject(const ClassInfo&, Object*) override {}
  void PushShared(const ClassInfo&, std::shared_ptr<void>) override {}
  void PushCopy(const ClassInfo&, const void*) override {}
  void PushCallable(std::shared_ptr<ScriptCallable>) override {}
  void PushVariant(const Variant&) override {}
  void BeginList(std::size_t) override {}
  void AppendToList() override {}

  void* Backend(const void*) override { return nullptr; }

  [[noreturn]] void ArgError(int, std::string_view what) override { rules::ThrowMemberError(cls_, name_, what); }

 private:
  // Gives kNone for a plain index other than 0, which KindOf reports as None and Get turns into an
  // error. An element index past the stack makes at() throw.
  std::size_t Find(int index) const {
    if (index >= kElementBase) return m_.elements_.at(static_cast<std::size_t>(index - kElementBase));
    return index == 0 ? at_ : kNone;
  }
  std::size_t Get(int index) {
    std::size_t at = Find(index);
    if (at == kNone) ArgError(index, "value expected");
    return at;
  }
  std::uint8_t Tag(std::size_t at) const { return m_.bytes_[at]; }
  bool IsNil(std::size_t at) const { return Tag(at) == kTagNull || (Tag(at) == kTagAssetRef && !m_.Resolved(at)); }
  // A reader at the value's contents (past its tag).
  ByteReader Reader(std::size_t at) const {
    return ByteReader(m_.bytes_.subspan(at + 1), m_.source_, m_.base_ + at + 1);
  }
  // The instance is completely filled before the setter sees it. A class whose Create gives
  // nothing is reported as a type mismatch.
  std::shared_ptr<void> Build(int index, const ClassInfo& cls, std::size_t at) {
    std::shared_ptr<void> made = cls.Create();
    if (!made) Mismatch(index, cls.ShortName());
    m_.SetMembers(cls, made.get(), at);
    return made;
  }
  // The Variant kind the value would have been, as the Variant path names it.
  Variant::Kind VariantKind(std::size_t at) const {
    switch (Tag(at)) {
      case kTagFalse:
      case kTagTrue: return Variant::Kind::Bool;
      case kTagInt: return Variant::Kind::Integer;
      case kTagFloat: return Variant::Kind::Number;
      case kTagText:
      case kTagBytes: return Variant::Kind::String;
      case kTagList: return Variant::Kind::List;
      case kTagMap: return Variant::Kind::Map;
      case kTagAssetRef: return m_.Resolved(at) ? Variant::Kind::Object : Variant::Kind::Nil;
      default: return Variant::Kind::Nil;
    }
  }
  [[noreturn]] void Mismatch(int index, std::string_view expected) {
    ArgError(index, rules::MismatchText(expected, VariantKind(Get(index))));
  }

  WireMembers& m_;
  const ClassInfo& cls_;
  std::string_view name_;
  std::size_t at_;
  std::size_t cursorsAtStart_;  // sizes of the shared stacks when this frame began
  std::size_t keptAtStart_;
};

WireMembers::WireMembers(std::span<const std::uint8_t> bytes, std::string_view source, std::uint64_t base,
                         AssetLinks& links)
    : bytes_(bytes), source_(source), base_(base), links_(links) {}

// Entries are set in stored order, so if one throws, those before it have already been applied to
// self.
void WireMembers::SetMembers(const ClassInfo& cls, void* self, std::size_t at, std::string_view* current) {
  if (at >= bytes_.size() || bytes_[at] != kTagMap) rules::ThrowNotAMap(cls);
  ByteReader r(bytes_.subspan(at + 1), source_, base_ + at + 1);
  const std::uint32_t count = r.U32("map");
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string_view name = r.Str("map key");
    // The reader starts one byte past the map's tag, so at + 1 turns its offset back into a
    // position in bytes_.
    const std::size_t valueAt = at + 1 + r.Offset();
    // Named before the lookup, so that an unknown property is also reported under its own key.
    if (current) *current = name;
    const PropertyInfo& p = Setter(cls, i, name);
    {
      // The inner block ends the frame, and with it the instances kept for this setter, before the
      // walk steps past the value.
      WireFrame frame(*this, cls, name, valueAt);
      p.set(p.setFn, cls.UpcastTo(self, *p.owner), frame, 0);
    }
    r.Take(End(valueAt) - valueAt, "value");  // past the value, however much the setter read
  }
  // Noted last, since maps nested in the entries have overwritten it with their own extents. An
  // empty map at 0 is noted as ending at 5, after its tag and count.
  lastMap_ = {at, at + 1 + r.Offset()};
}

const PropertyInfo& WireMembers::Setter(const ClassInfo& cls, std::size_t position, std::string_view name) {
  ClassSetters* setters = nullptr;
  for (ClassSetters& s : setters_) {
    if (s.cls == &cls) setters = &s;
  }
  if (!setters) setters = &setters_.emplace_back(ClassSetters{&cls, {}});
  auto& slots = setters->byPosition;
  // Maps of one class usually repeat their keys in the same order, so position finds the setter at
  // once. The name is still compared: a map with another order takes the lookup below and replaces
  // the slot.
  if (position < slots.size() && slots[position].first == name) return *slots[position].second;

  const PropertyInfo& p = rules::SettableProperty(cls, name);
  if (position >= slots.size()) slots.resize(position + 1);
  slots[position] = {name, &p};
  return p;
}

// The two notes answer for the value just walked; otherwise the bytes are scanned. Their initial
// position is the largest size_t, which matches no real value.
std::size_t WireMembers::End(std::size_t at) const {
  if (at == lastMap_.first) return lastMap_.second;
  if (at == lastList_.first) return lastList_.second;
  return CheckedValueEnd(bytes_, at);
}

void WireMembers::ReleaseElement(std::size_t element) {
  // Lists inside the element are done with: their cursors go, so that a list of lists keeps one
  // cursor per level rather than one per row.
  while (!cursors_.empty() && cursors_.back().list >= element) cursors_.pop_back();
  if (cursors_.empty()) return;
  const ListCursor& c = cursors_.back();
  // Only the last element's end is also the list's end. In a list of 3, releasing the element at
  // index 2 passes, since 2 + 1 equals 3; a list abandoned earlier leaves no note.
  if (c.at != element || c.next + 1 != c.count) return;
  lastList_ = {c.list, End(element)};
}

// Elements have no fixed size, so reaching one means stepping over those before it. The cursor
// remembers the last position, which makes reading in order cost one step per element. The caller
// ensures that k is below the count.
std::size_t WireMembers::Element(std::size_t list, std::size_t k) {
  ListCursor* cursor = nullptr;
  for (auto it = cursors_.rbegin(); it != cursors_.rend(); ++it) {
    if (it->list == list) {
      cursor = &*it;
      break;
    }
  }
  // For a list at 100 the count is read at 101 and the first element starts at 105.
  const ListCursor first{list, U32At(list + 1), 0, list + kHeader};
  if (!cursor) cursor = &cursors_.emplace_back(first);
  // The walk only goes forward, so asking for an earlier element starts again from the first.
  if (k < cursor->next) *cursor = first;
  while (cursor->next < k) {
    cursor->at = End(cursor->at);
    ++cursor->next;
  }
  return cursor->at;
}

std::uint32_t WireMembers::U32At(std::size_t at) const {
  ByteReader r(bytes_.subspan(at), source_, base_ + at);
  return r.U32("count");
}

// Results are cached by position, null ones too, so a reference that resolves to nothing is not
// looked up again. The stored Ref stays for the lifetime of this WireMembers.
Object* WireMembers::Resolved(std::size_t at) {
  for (auto it = resolved_.rbegin(); it != resolved_.rend(); ++it) {
    if (it->first == at) return it->second.Get();
  }
  ByteReader r(bytes_.subspan(at + 1), source_, base_ + at + 1);
  ContentAssetRef ref;
  ref.name = std::string(r.Str("asset reference"));
  // A type tag that is not recognised widens the reference to any asset type instead of failing.
  ref.type = AssetTypeFromTag(r.U8("asset reference type")).value_or(AssetType::Any);
  resolved_.emplace_back(at, Ref<Object>(links_.Resolve(ref)));
  return resolved_.back().second.Get();
}

}  // namespace engine::content_detail
