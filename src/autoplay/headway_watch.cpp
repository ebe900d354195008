#include "autoplay/headway_watch.h"

bool HeadwayWatch::Update(const Sample& now) {
    bool headway = false;
    if (!started_) {
        started_ = true;
        nearest_ = now.goalDistance;
    } else {
        headway = now.enemies < last_.enemies || now.props < last_.props || (now.dartOut && !last_.dartOut);
        if (!(now.goal == last_.goal)) {
            // A new goal is no headway in itself: going back and forth between two gains nothing.
            nearest_ = now.goalDistance;
        } else if (now.goalDistance < nearest_ - kGain) {
            nearest_ = now.goalDistance;
            headway = true;
        }
    }
    last_ = now;
    if (headway) {
        idle_ = 0;
        return false;
    }
    if (++idle_ < patience_) return false;
    idle_ = 0;
    return true;
}

void HeadwayWatch::Reset() {
    started_ = false;
    idle_ = 0;
}
