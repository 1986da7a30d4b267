// The App loads the core as liborvik_bridge.so: the static package linked
// whole. CMake needs one source of the shared target's own.
