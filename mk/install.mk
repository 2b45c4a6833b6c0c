# Installing Pellicor on this machine, and its Debian package.
#   make install   [PREFIX=/usr/local]  the program, its desktop entry, its file type and its icons
#   make uninstall [PREFIX=/usr/local]  removes exactly those files again
#   make package                        $(BUILD)/pellicor_<version>_<arch>.deb, built by CPack
# DESTDIR, when set, is put in front of PREFIX for staged installs.

PREFIX ?= /usr/local

# desktop-file-validate and update-mime-database for the install test and
# the databases; dpkg-shlibdeps and file for the package's library dependencies.
PACKAGES += desktop-file-utils shared-mime-info dpkg-dev file

.PHONY: install uninstall package

# Root's help only where the prefix cannot be written as it is.
define as_needed
if [ -w "$(DESTDIR)$(PREFIX)" ] || { [ ! -e "$(DESTDIR)$(PREFIX)" ] && mkdir -p "$(DESTDIR)$(PREFIX)" 2>/dev/null; }; \
then $(1); else $(SUDO) $(1); fi
endef

# The file manager's databases learn (or forget) the show type and the entry
# that opens it; a staged install (DESTDIR) leaves that to the real one.
define refresh_databases
if [ -z "$(DESTDIR)" ]; then \
  if command -v update-mime-database >/dev/null; then $(call as_needed,update-mime-database "$(PREFIX)/share/mime"); fi; \
  if command -v update-desktop-database >/dev/null; then $(call as_needed,update-desktop-database -q "$(PREFIX)/share/applications"); fi; \
fi
endef

install: build
	@$(call as_needed,env DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)")
	@$(call refresh_databases)

uninstall:
	@$(call as_needed,env DESTDIR="$(DESTDIR)" cmake -DPREFIX="$(PREFIX)" -P cmake/Install.cmake)
	@$(call refresh_databases)

package: build
	cd $(BUILD) && cpack -G DEB
	@ls -1 $(BUILD)/pellicor_*.deb
