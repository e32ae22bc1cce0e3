# The web build (Emscripten): the program as WebAssembly for a page and for node.
#
# Its build tools (the font's and the reference hashes' generators) run on the build machine,
# from a native configure of this project beside it, made once and built before the platform.
set(native_dir "${CMAKE_BINARY_DIR}/native-tools")
set(native_tools crown_fontgen crown_hashgen)
if(NOT EXISTS "${native_dir}/CMakeCache.txt")
  message(STATUS "Configuring the native build tools in ${native_dir}")
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=CC --unset=CXX --unset=CXXFLAGS --unset=LDFLAGS
            "${CMAKE_COMMAND}" -S "${PROJECT_SOURCE_DIR}" -B "${native_dir}" -G "${CMAKE_GENERATOR}"
            -DCMAKE_BUILD_TYPE=Release -DCROWN_BUILD_TESTS=OFF -DCROWN_BUILD_BENCH=OFF
            -DCROWN_WITH_SDL=OFF "-DCROWN_FONT_FILE=${CROWN_FONT_FILE}"
    RESULT_VARIABLE native_result OUTPUT_QUIET)
  if(NOT native_result EQUAL 0)
    message(FATAL_ERROR "The native build tools could not be configured in ${native_dir}")
  endif()
endif()
set(native_paths)
foreach(tool ${native_tools})
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION "${native_dir}/tools/${tool}")
  list(APPEND native_paths "${native_dir}/tools/${tool}")
endforeach()
add_custom_target(crown_native_tools
  COMMAND "${CMAKE_COMMAND}" --build "${native_dir}" --target ${native_tools}
  BYPRODUCTS ${native_paths}
  COMMENT "Building the native build tools")

# The program ends a run by an exception, which must be caught. Emscripten's libc++ has no
# std::bit_cast yet: the compiler's builtin stands in for it.
# The fast renderer's baseline lanes use WebAssembly's SIMD (every current browser and node has
# it). The objects are LLVM bitcode, optimised whole at the link, which inlines the small
# functions of one library into another; the system libraries stay as they are (Debian's frozen
# cache has no link-time-optimised build of them).
add_compile_options(-fexceptions -msimd128 -flto "SHELL:-include ${PROJECT_SOURCE_DIR}/app/web/bit_cast.h")
add_link_options(-fexceptions)
