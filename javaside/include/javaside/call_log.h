#pragma once
// javaside::CallLog: the record of every crossing of the Java bridge, in order: calls into Java (static
// and instance methods, including ones that failed) and calls back from Java (proxy methods and
// messages to scene objects). Tests read it; the runtime writes it.
//
// The log holds no references: object and proxy arguments are recorded as their descriptions
// (JavaValue::Describe(), as strings), so recording a listener does not keep it alive. It keeps the
// latest kMaxRecords records (older ones are dropped and counted), so a long run stays bounded.
//
// Thread: fully locked; written and read from any thread. Reads return copies.

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "javaside/java_value.h"

namespace javaside {

struct CallRecord {
  // ORDER CallKind
  enum class Kind {
    Static,    // a static method of `target` (a class name)
    Instance,  // a method of an object of class `target`
    Proxy,     // Java called a proxy of interface `target`
    Message,   // Java sent `method` to the scene object named `target`
  };
  Kind kind = Kind::Static;
  std::string target;
  std::string method;
  JavaArgs args;
  // Empty when the call returned; else the exception's what() (the call was still made or tried).
  std::string failure;
};

class CallLog {
 public:
  static constexpr std::size_t kMaxRecords = 10000;

  void Add(CallRecord record);
  std::vector<CallRecord> All() const;
  // Calls of one kind to `target` (and `method`, when not empty), in order.
  std::vector<CallRecord> To(std::string_view target, std::string_view method = {},
                             CallRecord::Kind kind = CallRecord::Kind::Static) const;
  // "Class.method" of every call into Java (static and instance), in order.
  std::vector<std::string> CallNames() const;
  std::size_t Size() const;
  std::size_t DroppedCount() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<CallRecord> records_;
  std::size_t dropped_ = 0;
};

}  // namespace javaside
