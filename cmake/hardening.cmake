# The protections Debian builds its packages with, for every optimised build
# (the sanitizer and fuzz builds bring checks of their own, and fortified
# functions need optimisation to do anything).
if(NOT WENDLOW_SANITIZE AND NOT WENDLOW_FUZZ
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
