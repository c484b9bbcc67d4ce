# What keeps the build cheap (scripts/build_cost.sh measures it).

# Precompiled headers of outside headers for the targets with many files:
# one without widgets for the application's lower layers (pass CORE), one
# with them for the rest. The checked and fuzz builds use them too;
# TOLVANO_PCH=OFF builds without, to show a file that leans on one for an
# include of its own.
option(TOLVANO_PCH "Precompile the common outside headers" ON)
function(tolvano_precompiled_headers target)
  if(TOLVANO_PCH)
    set(header common_pch.h)
    if("CORE" IN_LIST ARGN)
      set(header core_pch.h)
    endif()
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/${header})
  endif()
endfunction()
# What the compiler cache needs to cache files that use one.
if(TOLVANO_PCH AND CCACHE_PROGRAM)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-Xclang -fno-pch-timestamp)
  endif()
endif()

# The normal build compiles the application's libraries and the test
# programs in batches of eight files, so that the headers and the templates
# they share are compiled once per batch: a cold build costs less than half,
# and one changed file recompiles its batch in seconds. Names in anonymous
# namespaces must differ between the files of a folder. A file with compile
# options of its own is compiled alone. The checked build compiles file by
# file, where its per-file silencing of GCC's false warnings applies.
function(tolvano_unity_batches target)
  if(TOLVANO_SANITIZE OR TOLVANO_FUZZ)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # A batch includes its files, so GCC takes the types in a file's anonymous
  # namespace for a header's.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Test programs: their own code is glue over the application, so the normal
# build compiles it unoptimised with line tables only (a backtrace still
# names the line). The checked build keeps its own flags.
function(tolvano_test_target target)
  tolvano_precompiled_headers(${target})
  tolvano_unity_batches(${target})
  if(TOLVANO_SANITIZE OR TOLVANO_FUZZ)
    return()
  endif()
  target_compile_options(${target} PRIVATE -O0 -g1)
endfunction()
