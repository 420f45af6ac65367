// The page's view of the game (window.nightwall), for the browser test and for a look from the
// console: positions come back in the page's CSS pixels. Appended to nightwall.js by the build.
(function () {
  const read = (pointer) => JSON.parse(UTF8ToString(pointer));
  const ratio = () => window.devicePixelRatio || 1;
  // Device pixels from the canvas's bottom-left corner to CSS pixels of the page.
  function toPage(p) {
    const box = Module.canvas.getBoundingClientRect();
    return { x: box.left + p.x / ratio(), y: box.top + (Module.canvas.height - p.y) / ratio() };
  }
  const running = () => typeof runtimeInitialized !== "undefined" && runtimeInitialized;
  const store = () => window.nightwallStore;
  window.nightwall = {
    // Null until the game runs (the files still coming, the loading scene up).
    state: () => (running() ? read(_nw_state()) : null),
    loadingProgress: () => (running() ? _nw_loading_progress() : -1),
    // The analytics ring, oldest line first, each line as analytics.jsonl holds it.
    analytics: () => (store() ? store().analytics.map((line) => JSON.parse(line)) : []),
    // The stored values kept aside as unreadable: name -> the text as it was.
    aside: () => (store() ? Object.fromEntries(store().keys("nightwall-aside:").map((k) => [k, store().get(k)])) : {}),
    // Batches of saves handed to the browser that it has not yet reported on the disk.
    pendingWrites: () => (store() ? store().pending + store().queue.length + store().unsaved.size : 0),
    // The in-game notice's text while it shows, or null.
    notice: () => (running() ? read(_nw_notice()) : null),
    locate(name) {
      if (!running()) return null;
      const text = stringToNewUTF8(name);
      const box = read(_nw_locate(text));
      _free(text);
      if (!box) return null;
      const centre = toPage(box);
      return { x: centre.x, y: centre.y, width: box.width / ratio(), height: box.height / ratio() };
    },
    cellToPage: (x, y) => toPage(read(_nw_cell_to_screen(x, y))),
    boardRect() {
      const r = read(_nw_board_rect());
      const a = toPage({ x: r.left, y: r.top });
      const b = toPage({ x: r.right, y: r.bottom });
      return { left: Math.min(a.x, b.x), right: Math.max(a.x, b.x), top: Math.min(a.y, b.y), bottom: Math.max(a.y, b.y) };
    },
    play: () => _nw_play() === 1,
    startFrameTimes: () => _nw_start_frame_times(),
    frameTimes: () => read(_nw_frame_times()),
  };
})();
