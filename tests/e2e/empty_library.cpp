// A shared library that loads but holds none of the functions the game looks up: copied
// under SDL's, OpenAL's and libcurl's names, it stands for a library too old or broken.
