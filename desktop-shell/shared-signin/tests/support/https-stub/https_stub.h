// Test helpers around the local HTTPS stub (https_stub.py) and its
// throw-away certificate authority (make-test-ca.sh).
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test_support {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs a program (looked up on PATH), with `input` on its standard input
// when given, and returns its exit status, or -1 when it cannot be started or
// does not exit normally.
int run_program(const std::vector<std::string>& argv, const std::string* input = nullptr);

// Certificates made by make-test-ca.sh in `dir`.
struct TestCertificates {
  std::filesystem::path dir;
  std::filesystem::path ca() const { return dir / "ca.pem"; }
  std::filesystem::path bundle() const { return dir / "bundle.pem"; }
  std::filesystem::path server_cert() const { return dir / "server.pem"; }
  std::filesystem::path server_key() const { return dir / "server.key"; }
  std::filesystem::path stranger_cert() const { return dir / "stranger.pem"; }
  std::filesystem::path stranger_key() const { return dir / "stranger.key"; }
};
TestCertificates make_test_certificates(const std::filesystem::path& dir);

// The stub, running as a child process on 127.0.0.1 until destroyed.
class HttpsStub {
 public:
  struct Options {
    bool stranger_certificate = false;  // serve a certificate of an untrusted authority
    bool no_handshake = false;          // accept connections, never start TLS
    int port = 0;                       // 0: any free port
  };

  HttpsStub(const TestCertificates& certificates, Options options);
  explicit HttpsStub(const TestCertificates& certificates) : HttpsStub(certificates, Options{}) {}
  ~HttpsStub();
  HttpsStub(const HttpsStub&) = delete;
  HttpsStub& operator=(const HttpsStub&) = delete;

  int port() const { return port_; }
  // curl's connect-to entry that sends HOST:443 here.
  std::string connect_to(const std::string& host = "app.movek.ir") const;

  // Replaces the script: {"routes": {"/path": reply}, "default": reply}.
  void set_script(const nlohmann::json& script);
  // One reply for one path.
  void answer(const std::string& path, const nlohmann::json& reply);
  // Every request received so far, oldest first.
  std::vector<nlohmann::json> requests() const;

 private:
  TempDir work_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// The value of header `name` (case-insensitive) in a recorded request, or
// nullptr when it is absent.
const std::string* header_of(const nlohmann::json& request, const std::string& name);

}  // namespace test_support
