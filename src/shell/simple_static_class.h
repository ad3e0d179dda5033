#pragma once
// Singleton of a plain object: made with its default constructor on first use, kept for the process.

namespace velkora {

template <class T>
class SimpleStaticClass {
 public:
  static T& Inst() {
    static T inst;
    return inst;
  }
};

}  // namespace velkora
