# Sourced by the set-up scripts (tools/bootstrap.sh, tools/bootstrap-web.sh): Debian packages
# installed with apt, via sudo when not root. Another apt or dpkg at work (a second set-up
# script started at the same time, the system's own updates) is waited for, up to ten
# minutes, instead of failing on its lock.
#   missing_packages NAME...   prints, one a line, the named packages that are not installed
#   apt_install NAME...        refreshes the package lists and installs the named packages

APT_LOCK_WAIT=600

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

apt_install() {
  local sudo=() apt out waited=0
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  # env after sudo: sudo drops the caller's environment, and debconf would then ask.
  apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -qq -o "DPkg::Lock::Timeout=$APT_LOCK_WAIT")
  # apt-get update does not wait for the lists' lock by itself (apt 2.6): try again while
  # another apt holds it.
  while ! out=$("${apt[@]}" update 2>&1); do
    if grep -q "Could not get lock" <<<"$out" && [ $waited -lt $APT_LOCK_WAIT ]; then
      [ $waited -eq 0 ] && echo "Waiting for another apt to finish with the package lists"
      sleep 3
      waited=$((waited + 3))
    else
      echo "$out" >&2
      return 1
    fi
  done
  # Installing waits for dpkg's lock by itself, with the timeout above.
  "${apt[@]}" install -y --no-install-recommends "$@"
}
