# Bundle wiring that needs every target defined (included at the end of the
# top CMakeLists.txt): whatever reads the packed bundles builds them first.
foreach(reader tests_framework tests_game flaskwise)
  if(TARGET ${reader})
    add_dependencies(${reader} bundles)
  endif()
endforeach()
