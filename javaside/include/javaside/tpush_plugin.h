#pragma once
// "com.morvane.vexo.tpush.TPushPlugin": the app's plug-in for the second push channel.
//
// registerPush registers the device and gives it a token (random per runtime: a desktop has no push
// service account); getToken answers it (null before registration); setTag / deleteTag keep the tag
// set; receiveMessage switches message receipt. Every method takes the current activity first.
// Thread: any (locked).

#include <mutex>
#include <set>
#include <string>

#include "javaside/java_object.h"

namespace javaside {

class TPushPlugin final : public JavaClass {
 public:
  static constexpr const char* kName = "com.morvane.vexo.tpush.TPushPlugin";
  TPushPlugin();

  bool Registered() const;
  bool Receiving() const;
  std::set<std::string> Tags() const;

 private:
  mutable std::mutex mutex_;
  std::string token_;
  bool registered_ = false;
  bool receiving_ = false;
  std::set<std::string> tags_;
};

}  // namespace javaside
