#include "javaside/n_player_activity.h"

#include <utility>

#include "javaside/java_names.h"
#include "javaside/java_runtime.h"

namespace javaside {

NPlayerActivity::NPlayerActivity(JavaRuntime& runtime) : JavaClass(kName), runtime_(runtime) {
  using T = JavaType;
  using P = JavaParam;
  const P runnable = P::ProxyOf(std::string(kRunnable));
  DefineStatic("ShowInput", T::Null, {P::Of(T::String), P::Of(T::Boolean), P::Of(T::Int), P::Of(T::Int), runnable, runnable},
               [this](const JavaArgs& a) {
                 std::lock_guard lock(mutex_);
                 entry_ = {true, a[0].AsString().value_or(""), a[1].AsBoolean(), a[2].AsInt(), a[3].AsInt()};
                 onChange_ = a[4].AsProxy();
                 onDone_ = a[5].AsProxy();
                 return JavaValue();
               });
  DefineStatic("GetInputString", T::String, {}, [this](const JavaArgs&) {
    std::lock_guard lock(mutex_);
    return JavaValue::String(entry_.text);
  });
  DefineStatic("closeKeyboard", T::Null, {}, [this](const JavaArgs&) {
    std::lock_guard lock(mutex_);
    entry_.open = false;
    onChange_.reset();
    onDone_.reset();
    return JavaValue();
  });
}

bool NPlayerActivity::Type(std::string text, bool finish) {
  if (!Current().open) return false;
  runtime_.PostToJavaThread([this, text = std::move(text), finish] {
    std::shared_ptr<JavaProxy> change, done;
    {
      std::lock_guard lock(mutex_);
      if (!entry_.open) return;  // closed before the keys landed
      entry_.text = text;
      change = onChange_;
      if (finish) {
        done = std::move(onDone_);
        onChange_.reset();
        entry_.open = false;
      }
    }
    if (change) runtime_.CallProxy(change, "run", {});
    if (done) runtime_.CallProxy(done, "run", {});
  });
  return true;
}

NPlayerActivity::Entry NPlayerActivity::Current() const {
  std::lock_guard lock(mutex_);
  return entry_;
}

}  // namespace javaside
