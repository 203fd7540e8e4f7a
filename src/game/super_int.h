#pragma once
// One integer kept in the settings store under KEY, with a default.
#include <string>

namespace corridors {

class SuperInt {
 public:
  int NUM = 0;          // the value in memory
  int NUM_DEFAULT = 0;  // used when the store holds nothing under KEY
  std::string KEY;

  SuperInt(int initv, std::string key);  // reads the store at once

  void Load();
  int Get() const { return NUM; }
  void Set(int x) { NUM = x; }  // memory only
  void SetAndSave(int x);
  void Plus(int x);  // memory only
  void PlusAndSave(int x);
  void Save();
};

// a + b without overflow: saturates at the int limits (with an error line),
// since stored values may be anything.
int saturatingAdd(int a, int b, const std::string& what);

}  // namespace corridors
