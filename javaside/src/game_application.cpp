#include "javaside/game_application.h"

namespace javaside {

GameApplication::GameApplication() : JavaClass(kName) {
  DefineStatic("addBuglyExtra", JavaType::Null, {JavaParam::Of(JavaType::String), JavaParam::Of(JavaType::String)},
               [this](const JavaArgs& a) {
                 std::lock_guard lock(mutex_);
                 extras_[a[0].AsString().value_or("")] = a[1].AsString().value_or("");
                 return JavaValue();
               });
}

std::map<std::string, std::string> GameApplication::Extras() const {
  std::lock_guard lock(mutex_);
  return extras_;
}

}  // namespace javaside
