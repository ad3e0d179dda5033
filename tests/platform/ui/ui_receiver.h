/*
 * Records each call as one string, the operation's name and then its argument if it has one,
 * appended to a single list in call order. Operations registers the methods under the same names,
 * so an entry in the list reads like the binding that led to it.
 */
#pragma once
// A screen-like component with operations for layouts to bind, recording each call.

#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace velkora::test {

class Receiver : public Component {
  VELKORA_COMPONENT(Receiver)
 public:
  std::vector<std::string> calls;

  void ButtonChangeSortType(int num) { calls.push_back("ButtonChangeSortType " + std::to_string(num)); }
  void ButtonOpen(const std::string& name) { calls.push_back("ButtonOpen " + name); }
  void ButtonStart() { calls.push_back("ButtonStart"); }
  // std::to_string prints a float with six decimals, so a volume of 0.5 is recorded as "SetVolume
  // 0.500000".
  void SetVolume(float volume) { calls.push_back("SetVolume " + std::to_string(volume)); }
  void ButtonBgmOnOff(bool on) { calls.push_back(on ? "ButtonBgmOnOff true" : "ButtonBgmOnOff false"); }

  static void Operations(OperationList& ops) {
    ops.Add("ButtonChangeSortType", &Receiver::ButtonChangeSortType);
    ops.Add("ButtonOpen", &Receiver::ButtonOpen);
    ops.Add("ButtonStart", &Receiver::ButtonStart);
    ops.Add("SetVolume", &Receiver::SetVolume);
    ops.Add("ButtonBgmOnOff", &Receiver::ButtonBgmOnOff);
  }
};

}  // namespace velkora::test
