function(zifra_warnings target)
  # GCC 12 reports overlapping copies in std::string concatenation that cannot happen (its bug
  # 105329) once optimising; the Release build would fail on them.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
                                           $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()
