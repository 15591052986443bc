#pragma once
// The schedule of a paced loop, as arithmetic on a clock reading.

namespace gv {

class Pacer {
 public:
  // The steady-clock time at which the pass that starts now should begin:
  // 1/n s after the previous pass's scheduled time, or `now` itself on the
  // first call and after a pass more than 32 ms late (the schedule restarts).
  double NextPassTime(double now, int passes_per_second);

 private:
  static constexpr double kLateLimit = 0.032;
  bool started_ = false;
  double scheduled_ = 0.0;
};

inline double Pacer::NextPassTime(double now, int passes_per_second) {
  const double period = 1.0 / (passes_per_second > 0 ? passes_per_second : 1);
  const double target = scheduled_ + period;
  if (!started_ || now > target + kLateLimit) {
    started_ = true;
    scheduled_ = now;
  } else {
    scheduled_ = target;
  }
  return scheduled_;
}

}  // namespace gv
