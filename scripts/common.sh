# Shared by the build, run, test and bench scripts.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="$(nproc 2>/dev/null || echo 2)"

vk_build() {
	local dir="$1"; shift
	cmake -S "$ROOT" -B "$ROOT/$dir" "$@" >/dev/null
	cmake --build "$ROOT/$dir" -j"$JOBS"
}

# Starts our own Xvfb and exports DISPLAY; the caller stops it with
# vk_stop_xvfb (test.sh and bench.sh trap it on exit). The server picks a free
# display number itself (-displayfd): it binds the abstract socket too, so a
# second run in a chroot or container on this machine, which sees another
# /tmp but shares the abstract namespace, never lands on our display.
VK_XVFB_PID=""
vk_start_xvfb() {
	local fifo num=""
	fifo="$(mktemp -u "${TMPDIR:-/tmp}/vk-xvfb.XXXXXX")"
	mkfifo "$fifo"
	# Room for many test processes at once, each with its own connections.
	# No reset when the last client leaves: a test starting during the reset
	# would be refused its connection.
	Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -maxclients 512 -noreset \
		3>"$fifo" >/dev/null 2>&1 &
	VK_XVFB_PID=$!
	# The number arrives once the server accepts connections; an empty read
	# means it died first.
	read -r num <"$fifo" || true
	rm -f "$fifo"
	if [ -z "$num" ]; then
		echo "Xvfb did not start." >&2
		return 1
	fi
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
