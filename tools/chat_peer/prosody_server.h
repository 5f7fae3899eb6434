#pragma once
// ProsodyServer: a private Debian prosody for the chat tests, the chat demo and the chat peer.
//
// Everything lives in a fresh temporary folder (configuration, data, logs, a self-signed certificate
// for the domain "vantor.test") and the server listens on 127.0.0.1 on a free port, run as the current
// user in the foreground; the system's prosody service and its files are never touched. Users are
// made with prosodyctl against the generated configuration. The destructor kills the server and
// removes the folder.
//
// Thread: one thread. Not copyable.

#include <string>
#include <sys/types.h>

namespace vantor::peer {

// A port on 127.0.0.1 that was free a moment ago.
int FreeLoopbackPort();

class ProsodyServer {
 public:
  static constexpr const char* kDomain = "vantor.test";

  // Why no server can be run here ("" when one can): prosody or prosodyctl missing from PATH.
  static std::string Unavailable();

  // offerTls: the server offers STARTTLS (without requiring it); else it speaks in the clear only.
  explicit ProsodyServer(bool offerTls = true);
  ~ProsodyServer();
  ProsodyServer(const ProsodyServer&) = delete;
  ProsodyServer& operator=(const ProsodyServer&) = delete;

  // Registers an account (works with the server stopped or running).
  bool AddUser(const std::string& name, const std::string& password);
  // Starts the server and waits until it accepts connections. Start after Stop keeps port and data.
  bool Start();
  enum class StopMode {
    Graceful,  // SIGTERM: the server ends its streams (a system-shutdown stream error), then exits
    Kill,      // SIGKILL: sockets simply close, as when the server crashes
  };
  // Stops it and waits for the process to end (a graceful stop that hangs is killed after a grace time).
  void Stop(StopMode mode = StopMode::Graceful);
  bool Running() const { return pid_ > 0; }

  int Port() const { return port_; }
  // The server's certificate, to trust as an authority.
  const std::string& CaFile() const { return certFile_; }
  const std::string& Folder() const { return folder_; }
  // The last failure of this fixture, with the server's own log appended.
  std::string LastError() const;

 private:
  bool WriteConfig();
  bool WriteCertificate();
  bool WaitUntilListening();
  // Whether prosody's log says another process holds our port.
  bool PortTakenByAnother() const;
  std::string ReadFile(const std::string& path) const;

  bool offerTls_;
  std::string folder_;
  std::string configFile_;
  std::string certFile_;
  std::string keyFile_;
  int port_ = 0;
  pid_t pid_ = -1;
  std::string error_;
};

}  // namespace vantor::peer
