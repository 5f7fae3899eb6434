#pragma once
// The HTTP anchor of the download benchmarks: one GET through libcurl's easy interface on the calling
// thread, in this process, so that no process start is credited to either side. The body goes to a
// sink the caller chooses (memory or a file), as the measured side keeps it.

#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <string>

namespace vantor_bench {

// Fetches url into `body` (kept in memory, grown once to the announced length); true on a 2xx answer.
inline bool CurlEasyGet(const std::string& url, std::string& body) {
  CURL* easy = curl_easy_init();
  if (!easy) return false;
  body.clear();
  auto onBody = +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
  };
  auto onHeader = +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
    const std::string line(data, size * count);
    constexpr char kLength[] = "content-length:";
    if (line.size() > sizeof kLength - 1) {
      std::string name = line.substr(0, sizeof kLength - 1);
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (name == kLength) static_cast<std::string*>(user)->reserve(std::stoull(line.substr(sizeof kLength - 1)));
    }
    return size * count;
  };
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &body);
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  const CURLcode code = curl_easy_perform(easy);
  curl_easy_cleanup(easy);
  return code == CURLE_OK;
}

// Fetches url into the file at path (written as it arrives); true on a 2xx answer.
inline bool CurlEasyGetToFile(const std::string& url, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  CURL* easy = curl_easy_init();
  if (!easy) {
    std::fclose(file);
    return false;
  }
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &std::fwrite);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, file);
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  const CURLcode code = curl_easy_perform(easy);
  curl_easy_cleanup(easy);
  return std::fclose(file) == 0 && code == CURLE_OK;
}

}  // namespace vantor_bench
