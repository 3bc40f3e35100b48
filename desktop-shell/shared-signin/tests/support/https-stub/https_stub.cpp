/*
 * Starts a Python HTTPS server as a child process and controls it through files in a private
 * temporary directory. The constructor writes an empty script, spawns the server and learns its
 * port from a pipe; after that, set_script() and answer() change the replies by replacing the
 * script file, and requests() reads the log back. Certificates come from a shell script run
 * through run_program(), and have to exist before a stub is built on them.
 */
#include "https_stub.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <strings.h>

extern char** environ;

namespace test_support {
namespace {

const std::filesystem::path kStubDir = HTTPS_STUB_DIR;

// The result points into the strings of argv, so argv must outlive it and stay unchanged. The
// closing null marks the end of the list for posix_spawnp.
std::vector<char*> c_argv(const std::vector<std::string>& argv) {
  std::vector<char*> out;
  for (const std::string& arg : argv) out.push_back(const_cast<char*>(arg.c_str()));
  out.push_back(nullptr);
  return out;
}

// Reads the stub's first line, "port N".
int read_port(int fd) {
  std::string line;
  char c = 0;
  while (read(fd, &c, 1) == 1 && c != '\n') line += c;
  // "port 8443" gives 8443. End of input before a full line, or any other text, gives 0, which the
  // constructor treats as a failed start.
  if (line.rfind("port ", 0) != 0) return 0;
  return std::atoi(line.c_str() + 5);
}

}  // namespace

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/movek-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

int run_program(const std::vector<std::string>& argv, const std::string* input) {
  std::vector<char*> args = c_argv(argv);
  int to_child[2];
  // With O_CLOEXEC the child keeps just the copy made by adddup2. If it inherited the write end
  // too, it would never see the end of its own input.
  if (pipe2(to_child, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input != nullptr) posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(to_child[0]);
  if (spawned == 0 && input != nullptr) {
    (void)!write(to_child[1], input->data(), input->size());
  }
  // Closing the write end is what tells the child that its input is complete, so it must come
  // before waitpid.
  close(to_child[1]);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TestCertificates make_test_certificates(const std::filesystem::path& dir) {
  const std::string script = (kStubDir / "make-test-ca.sh").string();
  if (run_program({"bash", script, dir.string()}) != 0) {
    throw std::runtime_error("make-test-ca.sh failed");
  }
  return TestCertificates{dir};
}

HttpsStub::HttpsStub(const TestCertificates& certificates, Options options) {
  // The script file is in place before the child that is told to read it starts.
  set_script(nlohmann::json::object());
  std::vector<std::string> argv = {
      "python3",
      (kStubDir / "https_stub.py").string(),
      "--cert",
      (options.stranger_certificate ? certificates.stranger_cert() : certificates.server_cert())
          .string(),
      "--key",
      (options.stranger_certificate ? certificates.stranger_key() : certificates.server_key())
          .string(),
      "--script",
      (work_.path() / "script.json").string(),
      "--log",
      (work_.path() / "requests.jsonl").string(),
      "--port",
      std::to_string(options.port),
  };
  if (options.no_handshake) argv.push_back("--no-handshake");

  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<char*> args = c_argv(argv);
  const int spawned = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must go before read_port(): while it stays open, a child that dies
  // without printing would leave the read waiting forever.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    throw std::runtime_error("cannot start the HTTPS stub");
  }
  port_ = read_port(out[0]);
  close(out[0]);
  if (port_ == 0) throw std::runtime_error("the HTTPS stub did not start");
}

HttpsStub::~HttpsStub() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // Waiting reaps the child and makes sure it has ended before work_, destroyed after this body,
    // removes its directory.
    waitpid(pid_, nullptr, 0);
  }
}

std::string HttpsStub::connect_to(const std::string& host) const {
  return host + ":443:127.0.0.1:" + std::to_string(port_);
}

void HttpsStub::set_script(const nlohmann::json& script) {
  // Written aside and renamed, so the stub never reads half a script.
  const auto path = work_.path() / "script.json";
  const auto next = work_.path() / "script.json.next";
  // The temporary stream closes at the end of this statement, so the whole text is written out
  // before the rename.
  std::ofstream(next) << script.dump();
  std::filesystem::rename(next, path);
}

void HttpsStub::answer(const std::string& path, const nlohmann::json& reply) {
  // This replaces the whole script, so a second call for another path drops the first path's
  // reply.
  set_script({{"routes", {{path, reply}}}});
}

std::vector<nlohmann::json> HttpsStub::requests() const {
  std::vector<nlohmann::json> out;
  std::ifstream log(work_.path() / "requests.jsonl");
  for (std::string line; std::getline(log, line);) {
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  }
  return out;
}

// Headers are recorded as [name, value] pairs, and the first match wins when a name repeats. The
// returned pointer refers into `request` and lasts no longer than it does.
const std::string* header_of(const nlohmann::json& request, const std::string& name) {
  for (const auto& pair : request.at("headers")) {
    const auto& key = pair.at(0).get_ref<const std::string&>();
    if (strcasecmp(key.c_str(), name.c_str()) == 0) return pair.at(1).get_ptr<const std::string*>();
  }
  return nullptr;
}

}  // namespace test_support
