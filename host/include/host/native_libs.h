#pragma once
// The registration classes of the native modules: the script host hands their Reg to the binding
// layer, which makes each module loadable by `require` under its name.

#include "script/script_server.h"

class SqliteLib {
 public:
  // Adds "lsqlite3".
  static void Reg(script::ModuleTable& table);
};

class CjsonLib {
 public:
  // Adds "cjson".
  static void Reg(script::ModuleTable& table);
};
