#include "library/window_openers.h"

namespace library {

WindowOpeners& Openers() {
  static WindowOpeners openers;
  return openers;
}

}  // namespace library
