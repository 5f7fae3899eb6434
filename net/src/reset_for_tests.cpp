/*
 * Passes a null listener factory to KorNet; no KorNet object is needed.
 */
#include "net/reset_for_tests.h"

#include "net/kor_net.h"

namespace Vantor::Net {

void ResetForTests() { QNet::KorNet::SetListenerFactory(nullptr); }

}  // namespace Vantor::Net
