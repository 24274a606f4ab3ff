# Shared by the build, run, test and bench scripts.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc 2>/dev/null || echo 2)"

vk_build() {
	local dir="$1"; shift
	cmake -S "$ROOT" -B "$ROOT/$dir" "$@" >/dev/null
	cmake --build "$ROOT/$dir" -j"$JOBS"
}

# Starts our own Xvfb on a free display number and exports DISPLAY; the
# caller stops it with vk_stop_xvfb (test.sh and bench.sh trap it on exit).
VK_XVFB_PID=""
vk_start_xvfb() {
	local n num=""
	for n in $(seq 90 140); do
		if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
			num=$n
			break
		fi
	done
	# Room for many test processes at once, each with its own connections.
	# No reset when the last client leaves: a test starting during the reset
	# would be refused its connection.
	Xvfb ":$num" -screen 0 1280x1024x24 -nolisten tcp -maxclients 512 -noreset >/dev/null 2>&1 &
	VK_XVFB_PID=$!
	for _ in $(seq 1 50); do
		[ -e "/tmp/.X11-unix/X$num" ] && break
		sleep 0.1
	done
	export DISPLAY=":$num"
}

# Starts a window manager (openbox) on our Xvfb, as on a user's desktop:
# mapping, focus and full screen then go through it. Waits until it has
# taken the screen (it announces itself on the root window).
VK_WM_PID=""
vk_start_wm() {
	openbox --sm-disable >/dev/null 2>&1 &
	VK_WM_PID=$!
	for _ in $(seq 1 100); do
		xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
		sleep 0.1
	done
	echo "The window manager did not start." >&2
	return 1
}

vk_stop_xvfb() {
	if [ -n "$VK_WM_PID" ]; then
		kill "$VK_WM_PID" 2>/dev/null || true
		wait "$VK_WM_PID" 2>/dev/null || true
	fi
	if [ -n "$VK_XVFB_PID" ]; then
		kill "$VK_XVFB_PID" 2>/dev/null || true
		wait "$VK_XVFB_PID" 2>/dev/null || true
	fi
}
