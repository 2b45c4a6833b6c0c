# Where the program's own loadable library stands, relative to the install
# prefix and to the build folder: the build, the install rules, the uninstall
# script and the program's search for it all read this one line.
set(PELLICOR_LIBRARY_DIR lib/pellicor)
