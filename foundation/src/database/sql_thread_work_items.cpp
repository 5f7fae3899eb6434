// The asynchronous statements. A statement that fails sets `error`, so the error callback runs before
// the success callback, which ends every call (scripts chain their next step on it).

#include "foundation/database/sql_thread_work_items.h"

namespace Vantor {

void SQLThreadWorkItem::DropCallbacks() {
  ThreadWorkItem::DropCallbacks();
  err = nullptr;
  returnArg.reset();
}

void SQLThreadWorkItem::ReportError() {
  if (!error.empty() && err) err(error, returnArg);
}

SQLThreadExecuteWorkItem::SQLThreadExecuteWorkItem() {
  work = [this](std::any& arg) { Work(arg); };
  callBack = [this] { Finish(); };
}

void SQLThreadExecuteWorkItem::Work(std::any&) {
  if (!error.empty()) return;
  error = sqlite->Execute(sql, parms).error;
}

void SQLThreadExecuteWorkItem::Finish() {
  ReportError();
  if (suc) suc(returnArg);
}

void SQLThreadExecuteWorkItem::DropCallbacks() {
  SQLThreadWorkItem::DropCallbacks();
  suc = nullptr;
}

SQLThreadQueryWorkItem::SQLThreadQueryWorkItem() {
  work = [this](std::any& arg) { Work(arg); };
  callBack = [this] { Finish(); };
}

void SQLThreadQueryWorkItem::Work(std::any&) {
  if (!error.empty()) return;
  SqlOutcome outcome = sqlite->Query(sql, parms);
  error = std::move(outcome.error);
  res = std::move(outcome.result);
}

void SQLThreadQueryWorkItem::Finish() {
  ReportError();
  if (suc) suc(res, returnArg);
}

void SQLThreadQueryWorkItem::DropCallbacks() {
  SQLThreadWorkItem::DropCallbacks();
  suc = nullptr;
}

}  // namespace Vantor
