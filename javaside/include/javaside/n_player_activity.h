#pragma once
// "com.morvane.vexo.NPlayerActivity": the activity's native text entry, one for the whole app.
//
// - ShowInput(text, multiLine, contentType, charLimit, onChange, onDone) opens the entry holding
//   text and keeps the two java.lang.Runnable proxies; GetInputString() is the entry's text;
//   closeKeyboard() closes it and drops the runnables without running them.
// - A desktop has no keyboard: Type() is the stand-in's keyboard (tests and the sample script). On
//   the Java thread it sets the entry's text and runs onChange; with finish it then runs onDone and
//   closes the entry. The runnables run outside the class's lock, so they may call back into it.
// Thread: any (locked).

#include <memory>
#include <mutex>
#include <string>

#include "javaside/java_object.h"

namespace javaside {

class JavaRuntime;

class NPlayerActivity final : public JavaClass {
 public:
  static constexpr const char* kName = "com.morvane.vexo.NPlayerActivity";

  struct Entry {
    bool open = false;
    std::string text;
    bool multiLine = false;
    int contentType = 0;
    int charLimit = 0;
  };

  explicit NPlayerActivity(JavaRuntime& runtime);

  // Posts the typing to the Java thread; false (nothing posted) while no entry is open.
  bool Type(std::string text, bool finish);
  Entry Current() const;

 private:
  JavaRuntime& runtime_;
  mutable std::mutex mutex_;
  Entry entry_;
  std::shared_ptr<JavaProxy> onChange_;
  std::shared_ptr<JavaProxy> onDone_;
};

}  // namespace javaside
