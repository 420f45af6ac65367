// The page's durable storage: the game's items and the analytics ring in IndexedDB, read whole
// into memory before the game starts (the game reads synchronously), every change written through
// in the order it was made. Rules it keeps:
// - Each batch of changes (all the changes of one game frame) is one "readwrite" transaction with
//   strict durability: the browser reports it complete only once it is on the disk, so a browser
//   killed after that loses nothing; transactions on one store run in the order they were made.
// - A refused batch (storage full, storage turned off) is kept and tried again with the next one,
//   unless a later change of the same key replaced it; `problem` then says why, for the game's
//   notice, until a batch goes through again.
// - What localStorage held (the items of earlier builds) moves across once, then leaves it.
// - Without IndexedDB (a browser or a frame that refuses it) the items live in localStorage, and
//   without either in memory only, with `problem` set.
"use strict";
(function () {
  const DB_NAME = "nightwall";
  const ITEMS = "items";
  const ANALYTICS = "analytics";
  const MOVED_KEY = "nightwall-meta:moved-from-localStorage";
  const OUR_PREFIXES = ["nightwall:", "nightwall-aside:"];
  // The analytics ring's length: about a week of play; the oldest lines go first.
  const ANALYTICS_LINES = 2000;

  const ours = (key) => OUR_PREFIXES.some((p) => key.startsWith(p));

  function reasonOf(error) {
    const name = (error && error.name) || "";
    if (name === "QuotaExceededError") return "the browser's storage is full";
    return "the browser refused to store it (" + (name || String(error)) + ")";
  }

  function requestDone(request) {
    return new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  function transactionDone(tx) {
    return new Promise((resolve, reject) => {
      tx.oncomplete = () => resolve();
      tx.onabort = () => reject(tx.error || new Error("transaction aborted"));
      tx.onerror = (e) => e.preventDefault();  // the abort that follows carries the reason
    });
  }

  function openDatabase() {
    return new Promise((resolve, reject) => {
      let request;
      try {
        request = indexedDB.open(DB_NAME, 1);
      } catch (e) {
        reject(e);
        return;
      }
      request.onupgradeneeded = () => {
        const db = request.result;
        if (!db.objectStoreNames.contains(ITEMS)) db.createObjectStore(ITEMS);
        if (!db.objectStoreNames.contains(ANALYTICS)) db.createObjectStore(ANALYTICS, { autoIncrement: true });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error("another tab holds an older version of the game's storage"));
    });
  }

  function localStorageItems() {
    const items = new Map();
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key !== null && ours(key)) items.set(key, localStorage.getItem(key));
    }
    return items;
  }

  async function readAll(db) {
    const tx = db.transaction([ITEMS, ANALYTICS], "readonly");
    const items = tx.objectStore(ITEMS);
    const [keys, values, lines] = await Promise.all([requestDone(items.getAllKeys()), requestDone(items.getAll()),
                                                     requestDone(tx.objectStore(ANALYTICS).getAll())]);
    const map = new Map();
    keys.forEach((key, i) => { if (typeof key === "string" && typeof values[i] === "string") map.set(key, values[i]); });
    return { items: map, analytics: lines.filter((l) => typeof l === "string").slice(-ANALYTICS_LINES) };
  }

  // The items of earlier builds, from localStorage into the database in one transaction with the
  // mark that says it is done; only then are they removed from localStorage.
  async function moveFromLocalStorage(db, items) {
    if (items.has(MOVED_KEY)) return;
    let old = new Map();
    try {
      old = localStorageItems();
    } catch (e) {
      // A page that may not read localStorage has nothing there of ours to move.
    }
    const tx = db.transaction(ITEMS, "readwrite", { durability: "strict" });
    const store = tx.objectStore(ITEMS);
    for (const [key, value] of old) {
      if (!items.has(key)) {
        store.put(value, key);
        items.set(key, value);
      }
    }
    const moved = String(Math.floor(Date.now() / 1000));
    store.put(moved, MOVED_KEY);
    await transactionDone(tx);
    items.set(MOVED_KEY, moved);
    for (const key of old.keys()) {
      try {
        localStorage.removeItem(key);
      } catch (e) {
        break;
      }
    }
    if (old.size) console.info("nightwall: moved " + old.size + " saved items from localStorage to IndexedDB");
  }

  class PageStore {
    constructor(db, items, analytics, problem) {
      this.db = db;
      this.items = items;
      this.analytics = analytics;
      this.problem = problem;
      this.queue = [];            // [key, value or null, generation], in the order they were made
      this.unsaved = new Map();   // key -> [value or null, generation] of refused batches
      this.generation = new Map();
      this.pending = 0;           // batches written but not yet reported on the disk
      this.flushing = false;
      this.kind = db ? "IndexedDB" : (problem ? "memory" : "localStorage");
    }

    get(key) { return this.items.has(key) ? this.items.get(key) : null; }
    keys(prefix) { return [...this.items.keys()].filter((k) => k.startsWith(prefix)); }

    set(key, value) {
      this.items.set(key, value);
      this.change(key, value);
    }

    remove(key) {
      this.items.delete(key);
      this.change(key, null);
    }

    change(key, value) {
      const generation = (this.generation.get(key) || 0) + 1;
      this.generation.set(key, generation);
      this.unsaved.delete(key);
      this.queue.push([key, value, generation]);
      if (!this.flushing) {
        this.flushing = true;
        // After the game's frame: its changes go in one batch.
        queueMicrotask(() => this.flush());
      }
    }

    flush() {
      this.flushing = false;
      const batch = [...this.unsaved].map(([key, [value, generation]]) => [key, value, generation]).concat(this.queue);
      this.unsaved = new Map();
      this.queue = [];
      if (batch.length === 0) return;
      if (this.db) this.writeToDatabase(batch);
      else this.writeToLocalStorage(batch);
    }

    writeToDatabase(batch) {
      ++this.pending;
      let tx;
      try {
        tx = this.db.transaction(ITEMS, "readwrite", { durability: "strict" });
        const store = tx.objectStore(ITEMS);
        for (const [key, value] of batch) {
          if (value === null) store.delete(key);
          else store.put(value, key);
        }
      } catch (e) {
        --this.pending;
        this.refused(batch, e);
        return;
      }
      transactionDone(tx).then(() => {
        --this.pending;
        this.saved();
      }, (e) => {
        --this.pending;
        this.refused(batch, e);
      });
    }

    writeToLocalStorage(batch) {
      if (this.kind === "memory") return;
      try {
        for (const [key, value] of batch) {
          if (value === null) localStorage.removeItem(key);
          else localStorage.setItem(key, value);
        }
        this.saved();
      } catch (e) {
        this.refused(batch, e);
      }
    }

    // A refused change is tried again with the next batch unless a newer change of its key came.
    refused(batch, error) {
      for (const [key, value, generation] of batch) {
        if (this.generation.get(key) === generation && !this.queue.some((c) => c[0] === key)) {
          this.unsaved.set(key, [value, generation]);
        }
      }
      const reason = reasonOf(error);
      if (this.problem !== reason) console.warn("nightwall: progress will not be saved: " + reason);
      this.problem = reason;
    }

    saved() {
      if (this.problem === null || this.unsaved.size) return;
      this.problem = null;
      console.info("nightwall: progress is saved again");
    }

    // One analytics line; the ring drops its oldest beyond its length.
    logLine(line) {
      this.analytics.push(line);
      if (this.analytics.length > ANALYTICS_LINES) this.analytics.splice(0, this.analytics.length - ANALYTICS_LINES);
      if (!this.db) return;
      try {
        const tx = this.db.transaction(ANALYTICS, "readwrite");
        const store = tx.objectStore(ANALYTICS);
        const added = store.add(line);
        added.onsuccess = () => store.delete(IDBKeyRange.upperBound(added.result - ANALYTICS_LINES));
        tx.onerror = (e) => e.preventDefault();  // analytics never stops the game
      } catch (e) {
        // The same: a line the browser will not keep is only lost from the ring on the disk.
      }
    }
  }

  // Opens the storage; never rejects (a page that may keep nothing still plays).
  async function open() {
    try {
      const db = await openDatabase();
      const { items, analytics } = await readAll(db);
      try {
        await moveFromLocalStorage(db, items);
      } catch (e) {
        console.warn("nightwall: could not move the saved items from localStorage: " + e);
        for (const [key, value] of localStorageItems()) if (!items.has(key)) items.set(key, value);
      }
      return new PageStore(db, items, analytics, null);
    } catch (e) {
      console.warn("nightwall: IndexedDB cannot be used (" + e + "); trying localStorage");
    }
    try {
      return new PageStore(null, localStorageItems(), [], null);
    } catch (e) {
      const reason = "the browser keeps no data for this page (" + ((e && e.name) || e) + ")";
      console.warn("nightwall: progress will not be saved: " + reason);
      return new PageStore(null, new Map(), [], reason);
    }
  }

  window.NightwallStore = { open };
})();
