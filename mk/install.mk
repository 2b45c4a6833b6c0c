# Installing Pellicor on this machine, and its Debian package.
#   make install   [PREFIX=/usr/local]  the program, its desktop entry and its icons
#   make uninstall [PREFIX=/usr/local]  removes exactly those files again
#   make package                        $(BUILD)/pellicor_<version>_<arch>.deb, built by CPack
# DESTDIR, when set, is put in front of PREFIX for staged installs.

PREFIX ?= /usr/local

# desktop-file-validate for the install test; dpkg-shlibdeps and file for the
# package's library dependencies.
PACKAGES += desktop-file-utils dpkg-dev file

.PHONY: install uninstall package

# Root's help only where the prefix cannot be written as it is.
define as_needed
if [ -w "$(DESTDIR)$(PREFIX)" ] || { [ ! -e "$(DESTDIR)$(PREFIX)" ] && mkdir -p "$(DESTDIR)$(PREFIX)" 2>/dev/null; }; \
then $(1); else $(SUDO) $(1); fi
endef

install: build
	@$(call as_needed,env DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)")

uninstall:
	@$(call as_needed,env DESTDIR="$(DESTDIR)" cmake -DPREFIX="$(PREFIX)" -P cmake/Install.cmake)

package: build
	cd $(BUILD) && cpack -G DEB
	@ls -1 $(BUILD)/pellicor_*.deb
