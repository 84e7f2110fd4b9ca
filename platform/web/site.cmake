# The folder of static files that is the program in a browser: the page, its one script and
# one WebAssembly module (named by their contents), the icon, the splash picture, the web app
# manifest and the service worker that keeps it working offline. Included from app/, where the
# program is made.
find_program(LEONTIEF_CONVERT convert REQUIRED)
set(site ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${site})
set(web ${PROJECT_SOURCE_DIR}/platform/web/site)
set(page_files manifest.webmanifest)

set(outputs)
foreach(file ${page_files})
  add_custom_command(OUTPUT ${site}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${web}/${file} ${site}/${file}
    DEPENDS ${web}/${file})
  list(APPEND outputs ${site}/${file})
endforeach()
# The icon's largest picture, 64 pixels, each pixel three and eight times as large: the browser
# asks for 192 and 512 pixels to install the page as an app. The maskable one, which the system
# may cut to a circle or any shape within the middle four fifths, is the picture four times as
# large in the middle of 512 pixels, the rest filled with its own edge, the icon's background.
set(icon ${PROJECT_SOURCE_DIR}/packaging/icons/64x64.png)
add_custom_command(OUTPUT ${site}/icon.png ${site}/icon-512.png ${site}/icon-maskable.png
  COMMAND ${LEONTIEF_CONVERT} ${icon} -filter point -resize 192x192 -strip ${site}/icon.png
  COMMAND ${LEONTIEF_CONVERT} ${icon} -filter point -resize 512x512 -strip ${site}/icon-512.png
  COMMAND ${LEONTIEF_CONVERT} ${icon} -filter point -resize 256x256 -virtual-pixel edge
          -set option:distort:viewport 512x512-128-128 -distort SRT 0 +repage -strip
          PNG32:${site}/icon-maskable.png
  DEPENDS ${icon})
add_custom_command(OUTPUT ${site}/splash.png
  COMMAND ${LEONTIEF_CONVERT} ${PROJECT_SOURCE_DIR}/resources/splash.bmp -strip
          PNG24:${site}/splash.png
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/splash.bmp)
# The metric twins of the designed fonts, as the Linux program uses them, for browsers that have
# neither: the Liberation fonts cut down to the Latin and Cyrillic letters, as web fonts.
find_program(LEONTIEF_SYSTEM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(liberation /usr/share/fonts/truetype/liberation2)
set(fonts)
foreach(face LiberationSans-Regular LiberationSans-Bold LiberationSerif-Regular
             LiberationSerif-Bold)
  string(TOLOWER ${face} file)
  add_custom_command(OUTPUT ${site}/${file}.woff2
    COMMAND ${LEONTIEF_SYSTEM_PYTHON3} -m fontTools.subset ${liberation}/${face}.ttf
            --unicodes=U+0020-007E,U+00A0-00FF,U+0400-045F,U+2010-2027,U+2116
            --layout-features=* --flavor=woff2 --output-file=${site}/${file}.woff2
    DEPENDS ${liberation}/${face}.ttf)
  list(APPEND fonts ${site}/${file}.woff2)
endforeach()

# The page, the program's script and module under names of their contents, and the service
# worker with the version and the files of this build, all written at once.
add_custom_command(OUTPUT ${site}/index.html ${site}/sw.js
  COMMAND ${LEONTIEF_SYSTEM_PYTHON3} ${PROJECT_SOURCE_DIR}/platform/web/stamp-site.py
          --js $<TARGET_FILE_DIR:leontief>/leontief.js
          --wasm $<TARGET_FILE_DIR:leontief>/leontief.wasm --templates ${web} --site ${site}
  DEPENDS leontief ${PROJECT_SOURCE_DIR}/platform/web/stamp-site.py ${web}/index.html ${web}/sw.js
          ${outputs} ${site}/icon.png ${site}/splash.png ${fonts})
add_custom_target(leontief_site ALL DEPENDS ${site}/index.html ${site}/sw.js)
