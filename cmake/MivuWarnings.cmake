# Warnings and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra)
if(MIVU_WERROR)
  add_compile_options(-Werror)
endif()

if(MIVU_SANITIZE)
  set(MIVU_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${MIVU_SANITIZER_FLAGS})
  add_link_options(${MIVU_SANITIZER_FLAGS})
  add_compile_definitions(MIVU_SANITIZED=1)
endif()
