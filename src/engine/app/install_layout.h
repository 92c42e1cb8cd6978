// Where an installed game keeps its files, relative to its own binary, so that
// it runs from any working directory and from any install prefix:
//
//   <prefix>/games/riddlebox                   the program
//   <prefix>/share/games/riddlebox/            the content folder
//
// A build tree has no such layout; the content folder the build was made from
// is the fallback there.
#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// The content folder beside an installed binary at `executable`, or empty when
// `executable` is not installed that way.
std::filesystem::path InstalledContentDir(const std::filesystem::path& executable);

// The content folder to use when the command line names none: the installed
// one if this binary is installed, else `builtIn`.
std::string DefaultContentDir(const std::string& builtIn);

}  // namespace Engine
