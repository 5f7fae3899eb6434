/*
 * Runs a private prosody process on loopback out of a temporary folder that holds its
 * configuration, certificate, data and logs. The constructor makes the folder, picks a port and
 * writes the files; AddUser then registers accounts through prosodyctl, and Start launches the
 * server and waits until it offers a login. Progress is judged by reading prosody.log. Start may
 * move to another port, so callers read the port after it. Failures leave their reason in error_,
 * which LastError joins with the server's output. The destructor ends the process before it
 * removes the folder.
 */
#include "prosody_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "child_process.h"

namespace vantor::peer {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Counts for one launch: WaitUntilListening sets a new deadline each time Start tries again.
constexpr auto kStartLimit = std::chrono::seconds(20);
constexpr auto kStopGrace = std::chrono::seconds(10);

}  // namespace

// Binding to port 0 lets the kernel choose a free port, which getsockname then reads back. The
// socket is closed before returning, so the port is only likely to be free, not reserved. Returns
// 0 when binding fails.
int FreeLoopbackPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(s);
  return port;
}

namespace {

// Whether the server answers a stream header with SASL mechanisms. Prosody opens its port before its
// host and the host's authentication are ready; a client that comes in that window is offered no way
// to log in (so the configuration does not require TLS before the mechanisms are shown).
bool OffersLogin(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  timeval timeout{2, 0};
  ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  std::string received;
  if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
    const std::string header = std::string("<?xml version='1.0'?><stream:stream to='") + ProsodyServer::kDomain +
                               "' xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' version='1.0'>";
    if (::send(s, header.data(), header.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(header.size())) {
      char buffer[4096];
      // The features can arrive in several pieces, so reading goes on to the closing tag; the size
      // limit ends it if the tag never comes.
      while (received.find("</stream:features>") == std::string::npos && received.size() < 65536) {
        const ssize_t n = ::recv(s, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        received.append(buffer, static_cast<std::size_t>(n));
      }
    }
  }
  ::close(s);
  return received.find("<mechanisms") != std::string::npos;
}

// The certificate is both issuer and subject in the context because it signs itself. X509_add_ext
// stores a copy, so the extension is freed here whether or not adding it worked.
bool AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!extension) return false;
  const bool ok = X509_add_ext(cert, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return ok;
}

}  // namespace

std::string ProsodyServer::Unavailable() {
  for (const char* tool : {"prosody", "prosodyctl"})
    if (FindInPath(tool).empty())
      return std::string(tool) + " is not installed (Debian package 'prosody')";
  return {};
}

ProsodyServer::ProsodyServer(bool offerTls) : offerTls_(offerTls) {
  // A writable array, because mkdtemp replaces the X's in place; the folder it makes is open to
  // its owner only.
  char pattern[] = "/tmp/vantor-chat-XXXXXX";
  if (!::mkdtemp(pattern)) {
    error_ = "cannot make a temporary folder";
    return;
  }
  folder_ = pattern;
  configFile_ = folder_ + "/prosody.cfg.lua";
  certFile_ = folder_ + "/cert.pem";
  keyFile_ = folder_ + "/key.pem";
  fs::create_directories(folder_ + "/data");
  fs::create_directories(folder_ + "/certs");
  port_ = FreeLoopbackPort();
  if (offerTls_ && !WriteCertificate()) return;
  WriteConfig();
}

ProsodyServer::~ProsodyServer() {
  Stop(StopMode::Kill);  // nothing of this server is kept, so it need not shut down politely
  std::error_code ignored;
  // The error_code form does not throw on a failed removal, which a destructor must not do.
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

bool ProsodyServer::WriteCertificate() {
  // A self-signed certificate for the domain that is its own authority: the client trusts it through
  // its trusted-certificates file and checks the name as it would for any server.
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  bool ok = key && cert;
  if (ok) {
    unsigned char serial[16];
    RAND_bytes(serial, sizeof(serial));
    // Clears the top bit, so the serial encodes as a positive number in 16 bytes without an extra
    // leading zero: 0xFF becomes 0x7F.
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial, sizeof(serial), nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert));
    BN_free(number);
    // The field counts from zero: 2 means X.509 version 3, which extensions require.
    X509_set_version(cert, 2);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 2 * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(kDomain), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    const std::string san = std::string("DNS:") + kDomain;
    // Signing comes last because the signature covers the names, dates, key and extensions;
    // anything changed afterwards would make it invalid.
    ok = AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE") &&
         AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
         AddExtension(cert, NID_subject_alt_name, san.c_str()) && X509_sign(cert, key, EVP_sha256()) > 0;
  }
  if (ok) {
    FILE* keyOut = std::fopen(keyFile_.c_str(), "w");
    FILE* certOut = std::fopen(certFile_.c_str(), "w");
    ok = keyOut && certOut && PEM_write_PrivateKey(keyOut, key, nullptr, nullptr, 0, nullptr, nullptr) == 1 &&
         PEM_write_X509(certOut, cert) == 1;
    if (keyOut) std::fclose(keyOut);
    if (certOut) std::fclose(certOut);
  }
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!ok) error_ = "cannot make the test certificate";
  return ok;
}

bool ProsodyServer::WriteConfig() {
  std::ofstream out(configFile_);
  out << "-- Generated for a private chat server on loopback.\n"
      << "run_as_root = true\n"
      << "pidfile = \"" << folder_ << "/prosody.pid\"\n"
      << "data_path = \"" << folder_ << "/data\"\n"
      << "certificates = \"" << folder_ << "/certs\"\n"
      << "interfaces = { \"127.0.0.1\" }\n"
      << "c2s_interfaces = { \"127.0.0.1\" }\n"
      << "c2s_ports = { " << port_ << " }\n"
      << "c2s_direct_tls_ports = { }\n"
      << "legacy_ssl_ports = { }\n"
      << "s2s_ports = { }\n"
      << "http_ports = { }\n"
      << "https_ports = { }\n"
      << "modules_enabled = { \"roster\"; \"saslauth\"; \"disco\"; \"ping\"; " << (offerTls_ ? "\"tls\"; " : "")
      << "}\n"
      << "modules_disabled = { \"s2s\"; \"offline\"; }\n"
      << "authentication = \"internal_hashed\"\n"
      << "storage = \"internal\"\n"
      // TLS is offered, not required: the client must choose it by itself.
      << "c2s_require_encryption = false\n"
      << "log = { { levels = { min = \"info\" }, to = \"file\", filename = \"" << folder_ << "/prosody.log\" } }\n"
      << "VirtualHost \"" << kDomain << "\"\n";
  if (offerTls_)
    out << "  ssl = { certificate = \"" << certFile_ << "\"; key = \"" << keyFile_ << "\"; }\n";
  out.close();
  // Checked after close, so that a failure to write out buffered text is noticed as well.
  if (!out) {
    error_ = "cannot write the server configuration";
    return false;
  }
  return true;
}

// Needs the configuration file from the constructor, and blocks until prosodyctl ends. Anything
// but a normal exit with status 0 is a failure. The log is appended to, so the error text can
// include output from earlier registrations.
bool ProsodyServer::AddUser(const std::string& name, const std::string& password) {
  const std::string ctl = FindInPath("prosodyctl");
  const pid_t pid = SpawnWithLog({ctl, "--config", configFile_, "register", name, kDomain, password}, folder_ + "/prosodyctl.log");
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error_ = "prosodyctl register " + name + " failed: " + ReadFile(folder_ + "/prosodyctl.log");
    return false;
  }
  return true;
}

bool ProsodyServer::Start() {
  if (Running()) return true;
  if (!error_.empty() && folder_.empty()) return false;
  const std::string prosody = FindInPath("prosody");
  // A free port can be taken by another process (another test's server) before prosody binds it;
  // then the answer on that port is not ours, so start again on a new port.
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (attempt > 0) {
      port_ = FreeLoopbackPort();
      WriteConfig();
    }
    std::error_code ignored;
    // PortTakenByAnother searches this file, so a line left by the last attempt would make the new
    // one look failed at once.
    fs::remove(folder_ + "/prosody.log", ignored);
    // With -F prosody stays in the foreground, so pid_ is the server itself and waitpid and kill
    // reach it.
    pid_ = SpawnWithLog({prosody, "-F", "--config", configFile_}, folder_ + "/prosody.out");
    if (pid_ < 0) {
      error_ = "cannot start prosody";
      return false;
    }
    if (WaitUntilListening()) return true;
    // Only a taken port is worth another try; any other failure ends here with the reason already
    // in error_.
    if (!PortTakenByAnother()) return false;
    Stop(StopMode::Kill);
  }
  return false;
}

bool ProsodyServer::PortTakenByAnother() const {
  return ReadFile(folder_ + "/prosody.log").find("Failed to open server port") != std::string::npos;
}

bool ProsodyServer::WaitUntilListening() {
  const auto deadline = Clock::now() + kStartLimit;
  while (Clock::now() < deadline) {
    int status = 0;
    // WNOHANG gives 0 while the child runs. Getting its pid means it has ended and been reaped, so
    // pid_ is cleared to keep Stop from signalling a number the system may reuse.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      error_ = "prosody ended while starting";
      return false;
    }
    if (PortTakenByAnother()) {
      error_ = "port " + std::to_string(port_) + " was taken by another process";
      return false;
    }
    // Our own server logged its client port open: an answer on the port is then ours.
    const std::string log = ReadFile(folder_ + "/prosody.log");
    // The first text is also the start of "Activated service 'c2s' on no ports", so the second
    // search rules out a server that opened nothing.
    const bool ownsPort = log.find("Activated service 'c2s' on") != std::string::npos &&
                          log.find("Activated service 'c2s' on no ports") == std::string::npos;
    if (ownsPort && OffersLogin(port_)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  error_ = "prosody did not listen on port " + std::to_string(port_) + " in time";
  Stop(StopMode::Kill);
  return false;
}

void ProsodyServer::Stop(StopMode mode) {
  if (pid_ <= 0) return;
  ::kill(pid_, mode == StopMode::Graceful ? SIGTERM : SIGKILL);
  const auto deadline = Clock::now() + kStopGrace;
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (Clock::now() >= deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
}

// A file that does not exist yet reads as an empty string, so the log can be polled right after
// launch.
std::string ProsodyServer::ReadFile(const std::string& path) const {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ProsodyServer::LastError() const {
  return error_ + "\n--- prosody output ---\n" + ReadFile(folder_ + "/prosody.out") + "\n--- prosody log ---\n" +
         ReadFile(folder_ + "/prosody.log");
}

}  // namespace vantor::peer
