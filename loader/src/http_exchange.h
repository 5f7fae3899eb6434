#pragma once
// HttpExchange: one transfer while it runs on the HTTP worker: its easy handle made from the call, the
// callbacks that collect the head and the body, its own time-outs and the filling of its outcome.
//
// Response headers are collected per response, and a new status line (a redirect or a "100
// Continue") starts them afresh, so only the final response's head remains. The head counts as final
// at the blank line that ends it unless libcurl is about to follow it (a 3xx with a Location).
//
// Thread: the worker only (the transfer's cancel flag is read from any thread).

#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "loader/http_core.h"

namespace Vantor::Loader::detail {

struct HttpExchange {
  using Clock = std::chrono::steady_clock;

  HttpExchange(std::shared_ptr<HttpTransfer> transfer, HttpCall call);
  ~HttpExchange();
  HttpExchange(const HttpExchange&) = delete;
  HttpExchange& operator=(const HttpExchange&) = delete;

  // Builds the easy handle; false (with the reason in the outcome) when libcurl refuses the call.
  bool Setup();
  // Fills the outcome from libcurl's result (and decodes the body when asked).
  void Finish(CURLcode code);
  // Ends the exchange before libcurl did.
  void End(HttpEnd end, std::string why);
  // When the call's own response or read time-out runs out; none while paused or without one.
  std::optional<Clock::time_point> Deadline() const;
  // Lets a paused transfer go on.
  void Resume();

  std::shared_ptr<HttpTransfer> transfer;
  HttpCall call;
  CURL* easy = nullptr;

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  // The blank line after a head; false when it ends the exchange (stopAfterHead).
  bool OnHeadEnd();
  void AddHeader(const std::string& line);

  curl_slist* headers_ = nullptr;
  curl_mime* mime_ = nullptr;
  char errorBuffer_[CURL_ERROR_SIZE] = {};
  Clock::time_point started_;
  Clock::time_point lastActivity_;
  bool answerStarted_ = false;  // the first status line arrived
  bool endedAtHead_ = false;
  bool paused_ = false;
  bool headersFailed_ = false;
};

}  // namespace Vantor::Loader::detail
