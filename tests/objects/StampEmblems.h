#pragma once
// The two emblem pictures a stamp loads from the program folder, written there once for
// the tests: a green square in a black surround that the seal leaves out.

void EnsureStampEmblems();
