#pragma once

namespace updraft {

// One object's place in its class's static count of active objects. The object counts itself in when
// activated and notes the count just after; only the one that noted 1 (activated while no other was
// active) acts. Going away uncounts an object still counted, so no count outlives its screen.
class FirstActiveCounter {
public:
    explicit FirstActiveCounter(int& count) : count_(count) {}
    FirstActiveCounter(const FirstActiveCounter&) = delete;
    FirstActiveCounter& operator=(const FirstActiveCounter&) = delete;
    ~FirstActiveCounter() { countOut(); }

    // Counts the object in (once) and returns the count just after.
    int countIn() {
        if (!counted_) {
            ++count_;
            counted_ = true;
        }
        return count_;
    }

    void countOut() {
        if (counted_) {
            --count_;
            counted_ = false;
        }
    }

    bool counted() const { return counted_; }

private:
    int& count_;
    bool counted_ = false;
};

} // namespace updraft
