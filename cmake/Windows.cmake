# The Windows build, cross-compiled with MinGW-w64 (scripts/build-windows): the portable folders
# over platform/win32/, the add-in library Tarnwick.dll, uninstall.exe, and the programs that
# scripts/test-windows runs under Wine. Everything links the C and C++ runtimes statically, so
# the outputs import only the system's own libraries.
set(TARNWICK_WINLIBS "" CACHE PATH "pugixml, PCRE2 and SQLite built for this architecture (scripts/setup --windows)")
if(NOT EXISTS "${TARNWICK_WINLIBS}/done")
  message(FATAL_ERROR "TARNWICK_WINLIBS (${TARNWICK_WINLIBS}) holds no libraries: run scripts/setup --windows")
endif()

enable_language(RC)
add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601)
add_link_options(-static -static-libgcc -static-libstdc++)

add_library(pugixml::pugixml STATIC IMPORTED)
set_target_properties(pugixml::pugixml PROPERTIES IMPORTED_LOCATION ${TARNWICK_WINLIBS}/lib/libpugixml.a
  INTERFACE_INCLUDE_DIRECTORIES ${TARNWICK_WINLIBS}/include)
add_library(tarnwick_win_pcre2 STATIC IMPORTED)
set_target_properties(tarnwick_win_pcre2 PROPERTIES IMPORTED_LOCATION ${TARNWICK_WINLIBS}/lib/libpcre2-16.a
  INTERFACE_INCLUDE_DIRECTORIES ${TARNWICK_WINLIBS}/include INTERFACE_COMPILE_DEFINITIONS PCRE2_STATIC)
set(SQLite3_INCLUDE_DIR ${TARNWICK_WINLIBS}/include CACHE PATH "" FORCE)
set(SQLite3_LIBRARY ${TARNWICK_WINLIBS}/lib/libsqlite3.a CACHE FILEPATH "" FORCE)

add_subdirectory(base)
add_subdirectory(platform)
add_subdirectory(platform/win32)
foreach(dir services core host commands drawing/model drawing/editor gallery controls installer)
  add_subdirectory(${dir})
endforeach()

# Tarnwick.dll (i686) and Tarnwick64.dll (x86_64), which lie side by side in the add-in folder:
# the COM in-process server; only the four standard entry points are exported.
add_library(Tarnwick SHARED apps/tarnwick_com_dll.cpp apps/Tarnwick.def cmake/Tarnwick.rc)
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set_target_properties(Tarnwick PROPERTIES PREFIX "" OUTPUT_NAME Tarnwick64)
else()
  set_target_properties(Tarnwick PROPERTIES PREFIX "" OUTPUT_NAME Tarnwick)
endif()
# The host brings in what it uses through its own links; folders nothing calls yet (controls, the
# drawing model) are left out of the Windows build rather than compiled for nothing.
target_link_libraries(Tarnwick PRIVATE tarnwick_host tarnwick_commands tarnwick_win32)
target_link_options(Tarnwick PRIVATE -Wl,--kill-at)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  # The four exports are stdcall functions; the .def names them undecorated, as COM looks them up.
  target_link_options(Tarnwick PRIVATE -Wl,--enable-stdcall-fixup)
endif()

# uninstall.exe: the installer's logic over the Windows platform.
add_library(tarnwick_uninstall STATIC apps/uninstall/UninstallProgram.cpp)
target_include_directories(tarnwick_uninstall PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tarnwick_uninstall PUBLIC tarnwick_installer)
# Its manifest keeps Windows from taking it for an installer that needs administrator rights.
add_executable(uninstall WIN32 apps/uninstall_win32_main.cpp cmake/uninstall.rc)
set_source_files_properties(cmake/uninstall.rc PROPERTIES OBJECT_DEPENDS
  "${PROJECT_SOURCE_DIR}/cmake/uninstall.manifest;${PROJECT_SOURCE_DIR}/cmake/Version.rc")
set_source_files_properties(cmake/Tarnwick.rc PROPERTIES OBJECT_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/Version.rc)
target_link_libraries(uninstall PRIVATE tarnwick_uninstall tarnwick_win32)
target_link_options(uninstall PRIVATE -municode)

add_subdirectory(tests/win32)

# The COM client that scripts/test-windows runs against the registered library.
add_executable(tarnwick-com-client apps/tarnwick_com_client.cpp)
target_link_libraries(tarnwick-com-client PRIVATE tarnwick_win32 tarnwick_base)
target_link_options(tarnwick-com-client PRIVATE -municode)

# Answers a message box of another program under Wine (scripts/test-windows).
add_executable(tarnwick-answer tests/win32/answer_main.cpp)
target_link_libraries(tarnwick-answer PRIVATE tarnwick_win32 tarnwick_base)
target_link_options(tarnwick-answer PRIVATE -municode)
# Finds uninstall.exe's window and its controls by the window's description.
add_library(tarnwick_unstall_window STATIC apps/winstandin/UnstallWindow.cpp)
target_include_directories(tarnwick_unstall_window PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tarnwick_unstall_window PUBLIC tarnwick_installer tarnwick_win32 tarnwick_base)
# Clicks a button of uninstall.exe's window, found by the window's description (scripts/test-windows).
add_executable(tarnwick-unstall-click tests/win32/unstall_click_main.cpp)
target_link_libraries(tarnwick-unstall-click PRIVATE tarnwick_unstall_window)
target_link_options(tarnwick-unstall-click PRIVATE -municode)

# tarnwick-winhost: session scripts on Windows, against the stand-in for Word (apps/winstandin),
# with the script words tarnwick-sim reads them by.
file(GLOB session_sources CONFIGURE_DEPENDS apps/session/*.cpp)
add_library(tarnwick_session STATIC ${session_sources})
target_include_directories(tarnwick_session PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tarnwick_session PUBLIC tarnwick_base tarnwick_platform tarnwick_drawing_model pugixml::pugixml)
# The host's parts (apps/winhost/): its run, session, input, dialog answers and snapshots.
file(GLOB winhost_sources CONFIGURE_DEPENDS apps/winhost/*.cpp)
add_executable(tarnwick-winhost apps/tarnwick_winhost.cpp ${winhost_sources})
target_link_libraries(tarnwick-winhost PRIVATE tarnwick_session tarnwick_word_standin tarnwick_unstall_window
  tarnwick_installer ws2_32 shell32)
target_link_options(tarnwick-winhost PRIVATE -municode)
