#pragma once

// The pauses of a run kept on one schedule: the n-th pause ends at the start of the first plus
// the lengths of all n, so the slack of every timer (a millisecond or a few, always late) is
// made up by the next pause instead of adding up over a run.

namespace plataforma {

class Ritmo {
  public:
    // When a pause of `ms` that starts at `ahora` must end (both in milliseconds of one clock).
    // A pause that starts more than a whole pause after the end of the last one (a key was
    // read in between, or the clock stood still for a while) starts a new schedule: catching
    // up would rush the frames that follow.
    double fin_de_pausa(double ahora, int ms) {
        if (!en_marcha_ || ahora > fin_ + ms) {
            fin_ = ahora;
        }
        en_marcha_ = true;
        fin_ += ms;
        return fin_;
    }

    // The next pause starts a new schedule.
    void romper() { en_marcha_ = false; }

  private:
    double fin_ = 0;
    bool en_marcha_ = false;
};

} // namespace plataforma
