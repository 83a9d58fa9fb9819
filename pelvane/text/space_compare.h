// Comparing texts while ignoring spaces (0x20 only; tabs and every other
// byte count).
//
// `cmp` ignores spaces wherever they stand, as long as both texts still have
// characters to compare: «a b» equals «ab» and «ab » equals «a b  ». Once one
// text is used up right after a matched character, the other must be used up
// too, spaces included: «ab» does not equal «ab », and «» does not equal « ».
// Put otherwise, two texts are equal when they are equal with every space
// removed and both or neither end with a space.
//
// `cmpIgnoreTrailSpaces` ignores trailing spaces only: «ab» equals «ab   »,
// « ab» does not equal «ab», «» equals «   ».
#pragma once

#include <string>

bool cmp(const std::string& s1, const std::string& s2);
bool cmpIgnoreTrailSpaces(const std::string& s1, const std::string& s2);
