#pragma once
// "com.morvane.vexo.GameApplication": the app's Java application class; addBuglyExtra hands a key and
// value to the crash reporter's Java side, which keeps them.
// Thread: any (locked).

#include <map>
#include <mutex>
#include <string>

#include "javaside/java_object.h"

namespace javaside {

class GameApplication final : public JavaClass {
 public:
  static constexpr const char* kName = "com.morvane.vexo.GameApplication";
  GameApplication();
  std::map<std::string, std::string> Extras() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> extras_;
};

}  // namespace javaside
