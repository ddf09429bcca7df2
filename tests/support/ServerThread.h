#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ConversationServer.h"
#include "platform/PollLoop.h"

namespace kalvoran::test {

// A conversation handler that records pokes, refuses the advise items it is
// told to, and answers every poke by sending the same data back as advise data
// on `echoItem`.
class EchoHandler : public platform::ConversationServer::Handler {
public:
    bool OnAdviseStart(int, const std::string& item, const std::string& format) override {
        std::lock_guard<std::mutex> lock(mutex);
        adviseRequests.push_back(item + " " + format);
        return !refused.count(item);
    }
    bool OnPoke(int conversation, const std::string& item, const std::string& format,
                const std::vector<std::uint8_t>& data) override {
        {
            std::lock_guard<std::mutex> lock(mutex);
            pokes.push_back({item, format, data});
        }
        if (server && !echoItem.empty())
            server->Advise(conversation, echoItem, format, data);
        return true;
    }
    void OnDisconnect(int) override { ++disconnects; }

    struct Poke {
        std::string item, format;
        std::vector<std::uint8_t> data;
    };
    std::mutex mutex;
    std::vector<Poke> pokes;
    std::vector<std::string> adviseRequests;
    std::set<std::string> refused;
    std::string echoItem = "CtiSend9";
    std::atomic<int> disconnects{0};
    platform::ConversationServer* server = nullptr;
};

// A conversation server on a thread and event loop of its own, as the CTI
// server runs in a process of its own.
class ServerThread {
public:
    ServerThread(EchoHandler& handler, std::string service, std::string dir) : handler_(handler) {
        std::promise<bool> listening;
        auto ready = listening.get_future();
        thread_ = std::thread([this, service, dir, &listening] {
            platform::PollLoop loop;
            platform::ConversationServer server(loop, handler_);
            handler_.server = &server;
            listening.set_value(server.Listen(service, dir, &error_));
            while (!stop_) {
                loop.RunOnce(10);
                std::vector<std::function<void(platform::ConversationServer&)>> tasks;
                {
                    std::lock_guard<std::mutex> lock(tasksMutex_);
                    tasks.swap(tasks_);
                }
                for (auto& t : tasks)
                    t(server);
            }
            server.Close();
            handler_.server = nullptr;
        });
        listening_ = ready.get();
    }
    ~ServerThread() {
        stop_ = true;
        thread_.join();
    }
    bool Listening() const { return listening_; }
    const std::string& Error() const { return error_; }

    // Runs task on the server's thread and waits until it has run.
    void Run(std::function<void(platform::ConversationServer&)> task) {
        std::promise<void> done;
        auto finished = done.get_future();
        {
            std::lock_guard<std::mutex> lock(tasksMutex_);
            tasks_.push_back([&](platform::ConversationServer& s) {
                task(s);
                done.set_value();
            });
        }
        finished.wait();
    }

private:
    EchoHandler& handler_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    bool listening_ = false;
    std::string error_;
    std::mutex tasksMutex_;
    std::vector<std::function<void(platform::ConversationServer&)>> tasks_;
};

} // namespace kalvoran::test
