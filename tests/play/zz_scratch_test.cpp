/*
 * Prints the gestures of PlaySelf(21), numbered from 0, and asserts nothing.
 */
#include "play_self_test.cpp"
TEST(ZZ, Print) {
  SelfGame g = PlaySelf(21);
  for (size_t i = 0; i < g.gestures.size(); ++i) printf("# %zu\n%s", i, g.gestures[i].c_str());
}
