// AdWorker: the test ad network's own thread, where load results are made, as
// a real SDK makes them off the main thread. The main thread hands it a batch
// and waits for the batch to finish, so results appear in a fixed frame and a
// headless run replays the same way every time; what the jobs produce reaches
// the game only through Runtime::Post.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class AdWorker {
public:
    AdWorker();
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    // Runs the jobs in order on the worker thread; returns when all are done.
    void RunBatch(std::vector<std::function<void()>> jobs);
    std::thread::id ThreadId() const { return _thread.get_id(); }

private:
    void Loop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::vector<std::function<void()>> _jobs;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;  // last: starts after the state above exists
};

}  // namespace Engine
