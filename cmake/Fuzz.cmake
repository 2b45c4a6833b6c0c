# libFuzzer targets (fuzz/). They need clang: configure a build folder of its
# own with CMAKE_CXX_COMPILER=clang++, where the option is on by default. The
# two libraries are then built with AddressSanitizer, UndefinedBehaviorSanitizer
# and the fuzzer's coverage; the normal g++ build is left as it is.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(_pellicor_fuzz_default ON)
else()
  set(_pellicor_fuzz_default OFF)
endif()
option(PELLICOR_FUZZ "Build the libFuzzer targets (clang only)" ${_pellicor_fuzz_default})

if(PELLICOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "PELLICOR_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  set(_pellicor_fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  foreach(lib pellicor_core pellicor_gui pellicor_media)
    target_compile_options(${lib} PRIVATE ${_pellicor_fuzz_flags})
  endforeach()
  # Whatever links the libraries needs the sanitizers' run-time.
  target_link_options(pellicor_core INTERFACE -fsanitize=address,undefined)

  add_library(pellicor_fuzz_app STATIC fuzz/FuzzApp.h fuzz/FuzzApp.cpp)
  target_link_libraries(pellicor_fuzz_app PUBLIC pellicor_gui)
  target_compile_options(pellicor_fuzz_app PRIVATE ${_pellicor_fuzz_flags})

  # The window-level targets link the whole program through the fuzz
  # application; the show logic and the calculator link the toolkit-free
  # library alone, and run thousands of inputs a second.
  foreach(kind IN ITEMS Show Picture Sound Document Calculator)
    string(TOLOWER ${kind} name)
    if(kind MATCHES "^(Document|Calculator)$")
      set(library pellicor_core)
    else()
      set(library pellicor_fuzz_app)
    endif()
    add_executable(pellicor_fuzz_${name} fuzz/${kind}Fuzz.cpp)
    target_link_libraries(pellicor_fuzz_${name} PRIVATE ${library})
    target_compile_options(pellicor_fuzz_${name} PRIVATE ${_pellicor_fuzz_flags})
    target_link_options(pellicor_fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  endforeach()
endif()
