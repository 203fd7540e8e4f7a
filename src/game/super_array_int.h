#pragma once
// N integers kept in the settings store: element i under KEY followed by i
// in decimal ("LEVEL_EASY0" ... "LEVEL_EASY19"), all with one default.
// An index outside 0..N-1 is logged and ignored (Get gives NUM_DEFAULT).
#include <string>
#include <vector>

namespace corridors {

class SuperArrayInt {
 public:
  std::vector<int> NUM;  // the values in memory, N of them
  int NUM_DEFAULT = 0;
  std::string KEY;  // the base key
  int N = 0;

  SuperArrayInt(int n, int initv, std::string key);  // reads the store at once

  void Load();
  int Get(int index) const;
  void Set(int index, int x);  // memory only
  void SetAll(int x);          // memory only
  void SetAndSave(int index, int x);
  void Plus(int index, int x);  // memory only
  void PlusAndSave(int index, int x);
  void Save(int index);     // -1: every element, in ascending order
  void AddItem(int value);  // appends and stores only the new element

  std::string keyOf(int index) const { return KEY + std::to_string(index); }

 private:
  bool inRange(int index, const char* op) const;
};

}  // namespace corridors
