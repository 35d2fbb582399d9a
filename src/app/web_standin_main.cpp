// web_standin: the network the game asks at start-up, on 127.0.0.1 for a machine without it.
//   web_standin --config FILE [--port N] [--watch PID]
// GET / answers "ok" (the consent scene's network check); GET /config answers the file (the
// remote configuration document). Port 0 (the default) takes a free one. The first line written
// is "listening on http://127.0.0.1:PORT". With --watch it stops by itself once that process is
// gone, so a game that crashes (or a script killed outright) leaves nothing listening.
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

int usage() {
  std::fputs("usage: web_standin --config FILE [--port N] [--watch PID]\n", stderr);
  return 2;
}

bool alive(long pid) {
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

int main(int argc, char** argv) {
  std::string configFile;
  int port = 0;
  long watch = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return usage();
    const std::string v = argv[++i];
    try {
      if (a == "--config")
        configFile = v;
      else if (a == "--port")
        port = std::stoi(v);
      else if (a == "--watch")
        watch = std::stol(v);
      else
        return usage();
    } catch (const std::exception&) {
      std::fprintf(stderr, "web_standin: %s is not a number\n", v.c_str());
      return 2;
    }
  }
  if (configFile.empty() || port < 0 || port > 65535) return usage();
  std::ifstream in(configFile, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "web_standin: cannot read %s\n", configFile.c_str());
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  const std::string document = text.str();

  httplib::Server server;
  server.Get("/", [](const httplib::Request&, httplib::Response& r) {
    r.set_content("ok", "text/plain");
  });
  server.Get("/config", [&document](const httplib::Request&, httplib::Response& r) {
    r.set_content(document, "application/json");
  });
  const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1")
                              : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound < 0) {
    std::fprintf(stderr, "web_standin: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("listening on http://127.0.0.1:%d\n", bound);
  std::fflush(stdout);
  std::atomic<bool> done{false};
  std::thread watcher([&] {
    while (!done.load()) {
      if (watch > 0 && !alive(watch)) {
        server.stop();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  server.listen_after_bind();
  done = true;
  watcher.join();
  return 0;
}
