# Bundle wiring that needs every target defined (included at the end of the
# top CMakeLists.txt): whatever reads the packed bundles builds them first.
find_package(ZLIB REQUIRED)
# The bundle reader checks files with zlib's CRC-32.
target_link_libraries(engine PUBLIC ZLIB::ZLIB)

foreach(reader tests_framework tests_game flaskwise)
  if(TARGET ${reader})
    add_dependencies(${reader} bundles)
  endif()
endforeach()
