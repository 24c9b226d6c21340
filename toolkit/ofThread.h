// Where the layer and the program make their threads, so that a test can stand in for a system
// that refuses them (a container's process limit, a low `ulimit -u`). Code that starts helper
// threads calls ofStartThread and, when it throws std::system_error, carries on with the
// threads it has, down to the calling thread alone.
// Pools size themselves by ofCoresAvailable(): the cores this process may run on, which in a
// container or under taskset are fewer than the machine has.
// Use: try { helpers.push_back(ofStartThread([] { ... })); } catch (const std::system_error&) { ... }
//      Tests: ofSetThreadFactory(makeAtMost(1)); ...; ofSetThreadFactory({});
#pragma once
#include <functional>
#include <thread>

using ofThreadFactory = std::function<std::thread(std::function<void()> body)>;

// A thread running `body`; throws std::system_error when the system refuses one.
std::thread ofStartThread(std::function<void()> body);
// The cores the calling thread may run on (its affinity), at least 1.
int ofCoresAvailable();
// Replaces how threads are made from now on (an empty factory restores std::thread). Set it
// before the code under test starts its threads, and while no other thread starts any.
void ofSetThreadFactory(ofThreadFactory factory);
