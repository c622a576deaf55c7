// Http's requests of any method and its streams, against a loopback
// server: what the cloud services' REST calls and their live queries ride
// on, on the desktop as in the browser.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Http.h"
#include "engine/MainThreadDispatcher.h"

namespace engine {
namespace {

constexpr std::chrono::seconds kPatience{10};

class HttpRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThreadDispatcher::Instance().Discard();
    const auto echo = [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.method + "|" + request.get_header_value("X-Trivora") + "|" + request.body,
                           "text/plain");
    };
    mServer.Post("/echo", echo);
    mServer.Put("/echo", echo);
    mServer.Patch("/echo", echo);
    mServer.Delete("/echo", echo);
    mServer.Get("/echo", echo);
    mServer.Post("/refuse", [](const httplib::Request&, httplib::Response& response) {
      response.status = 401;
      response.set_content("{\"error\": \"Permission denied\"}", "application/json");
    });
    mServer.Get("/events", [](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("text/event-stream", [](std::size_t, httplib::DataSink& sink) {
        const std::string first = "event: put\ndata: 1\n\n", second = "event: keep-alive\ndata: null\n\n";
        sink.write(first.data(), first.size());
        sink.write(second.data(), second.size());
        sink.done();
        return true;
      });
    });
    // One event, then open until the test lets it go.
    mServer.Get("/events-held", [this](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("text/event-stream", [this](std::size_t, httplib::DataSink& sink) {
        const std::string first = "event: put\ndata: 2\n\n";
        sink.write(first.data(), first.size());
        std::unique_lock lock(mMutex);
        mRelease.wait_for(lock, kPatience, [this] { return mReleased; });
        sink.done();
        return true;
      });
    });
    mServer.Get("/events-refused", [](const httplib::Request&, httplib::Response& response) {
      response.status = 403;
      response.set_content("{\"error\": \"Permission denied\"}", "application/json");
    });
    mPort = mServer.bind_to_any_port("127.0.0.1");
    ASSERT_GT(mPort, 0);
    mServerThread = std::thread([this] { mServer.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!mServer.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  }

  void TearDown() override {
    {
      std::lock_guard lock(mMutex);
      mReleased = true;
    }
    mRelease.notify_all();
    mHttp.Shutdown();
    mServer.stop();
    mServerThread.join();
    MainThreadDispatcher::Instance().Discard();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }

  // Runs frames (the dispatcher's pending work) until `holds` or the patience is spent.
  bool RunFramesUntil(const std::function<bool()>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!holds()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      MainThreadDispatcher::Instance().RunPending();
      std::this_thread::yield();
    }
    return true;
  }

  std::optional<HttpResponse> SendAndWait(HttpRequest request) {
    std::optional<HttpResponse> result;
    mHttp.Send(std::move(request), [&](const HttpResponse& response) { result = response; });
    EXPECT_TRUE(RunFramesUntil([&] { return result.has_value(); }));
    return result;
  }

  httplib::Server mServer;
  std::thread mServerThread;
  int mPort = 0;
  std::mutex mMutex;
  std::condition_variable mRelease;
  bool mReleased = false;
  Http mHttp;
};

struct MethodCase {
  const char* method;
  std::string body;
};

class HttpMethods : public HttpRequestTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(HttpMethods, CarryTheirMethodHeadersAndBody) {
  const MethodCase& c = GetParam();
  HttpRequest request;
  request.method = c.method;
  request.url = Url("/echo");
  request.headers = {"X-Trivora: board", "Content-Type: application/json"};
  request.body = c.body;
  const std::optional<HttpResponse> answer = SendAndWait(request);
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->success) << answer->error;
  EXPECT_EQ(answer->statusCode, 200);
  EXPECT_EQ(answer->Text(), std::string(c.method) + "|board|" + c.body);
}

INSTANTIATE_TEST_SUITE_P(Http, HttpMethods,
                         ::testing::Values(MethodCase{"POST", "{\"returnSecureToken\":true}"},
                                           MethodCase{"PUT", "{\"score\":12}"}, MethodCase{"PATCH", "{\"a\":1}"},
                                           MethodCase{"DELETE", ""}, MethodCase{"GET", ""}),
                         [](const auto& info) { return std::string(info.param.method); });

TEST_F(HttpRequestTest, ARefusalIsAnAnswerWithItsStatusAndTheServersReason) {
  HttpRequest request;
  request.method = "POST";
  request.url = Url("/refuse?auth=secret-token");
  const std::optional<HttpResponse> answer = SendAndWait(request);
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->success);
  EXPECT_EQ(answer->statusCode, 401);
  EXPECT_EQ(answer->Text(), "{\"error\": \"Permission denied\"}");
}

TEST_F(HttpRequestTest, AStreamHandsOverItsBodyOnTheMainThreadThenEndsOnce) {
  std::string received;
  std::vector<std::thread::id> threads;
  int ends = 0;
  std::optional<HttpResponse> end;
  HttpRequest request;
  request.url = Url("/events");
  request.headers = {"Accept: text/event-stream"};
  const auto stream = mHttp.OpenStream(
      request, 30,
      [&](std::string_view chunk) {
        received += chunk;
        threads.push_back(std::this_thread::get_id());
      },
      [&](const HttpResponse& response) {
        ++ends;
        end = response;
      });
  ASSERT_TRUE(RunFramesUntil([&] { return end.has_value(); }));
  EXPECT_EQ(received, "event: put\ndata: 1\n\nevent: keep-alive\ndata: null\n\n");
  for (const std::thread::id& thread : threads) EXPECT_EQ(thread, std::this_thread::get_id());
  EXPECT_EQ(end->statusCode, 200);
  EXPECT_TRUE(end->error.empty()) << end->error;
  EXPECT_FALSE(stream->IsOpen());
  MainThreadDispatcher::Instance().RunPending();
  EXPECT_EQ(ends, 1);
}

TEST_F(HttpRequestTest, ARefusedStreamEndsWithTheStatusAndReasonAndNoChunk) {
  std::string received;
  std::optional<HttpResponse> end;
  HttpRequest request;
  request.url = Url("/events-refused");
  const auto stream = mHttp.OpenStream(
      request, 30, [&](std::string_view chunk) { received += chunk; },
      [&](const HttpResponse& response) { end = response; });
  ASSERT_TRUE(RunFramesUntil([&] { return end.has_value(); }));
  EXPECT_EQ(received, "");
  EXPECT_EQ(end->statusCode, 403);
  EXPECT_FALSE(end->success);
  EXPECT_EQ(end->Text(), "{\"error\": \"Permission denied\"}");
}

TEST_F(HttpRequestTest, AClosedStreamSaysNothingMore) {
  std::string received;
  bool ended = false;
  HttpRequest request;
  request.url = Url("/events-held");
  const auto stream = mHttp.OpenStream(
      request, 30, [&](std::string_view chunk) { received += chunk; }, [&](const HttpResponse&) { ended = true; });
  ASSERT_TRUE(RunFramesUntil([&] { return !received.empty(); }));
  stream->Close();
  {
    std::lock_guard lock(mMutex);
    mReleased = true;  // the server may now finish and close it
  }
  mRelease.notify_all();
  mHttp.Shutdown();  // joins the stream's transfer
  MainThreadDispatcher::Instance().RunPending();
  EXPECT_EQ(received, "event: put\ndata: 2\n\n");
  EXPECT_FALSE(ended);
  EXPECT_FALSE(stream->IsOpen());
}

}  // namespace
}  // namespace engine
