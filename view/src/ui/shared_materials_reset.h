#pragma once
// The shared UI materials' part of the view layer's ResetForTests (reset_for_tests.cpp).

namespace Vantor::View {

// Destroys every shared material of the table and forgets them and the default material.
void ResetSharedMaterials();

}  // namespace Vantor::View
