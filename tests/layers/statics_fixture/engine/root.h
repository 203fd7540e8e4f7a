#pragma once
// The listed one.
int& counter() {
  static int n = 0;
  return n;
}
