# Every target of the project compiles with warnings as errors.
function(brickhaul_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wconversion -Wsign-conversion
    -Wformat=2 -Wimplicit-fallthrough -Werror
    # g++ 12 reports these falsely inside std::variant and std::string at -O2/-O3.
    -Wno-maybe-uninitialized -Wno-restrict)
  # A fuzz build uses clang, whose extra diagnostics the g++ builds do not hold the code to.
  if(BRICKHAUL_FUZZ)
    target_compile_options(${target} PRIVATE -Wno-error)
  endif()
endfunction()
