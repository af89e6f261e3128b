// Emscripten 3.1.6's in-memory file system keeps a file that a rename replaces under its name beside the
// new one, so the old contents come back once the new file is deleted, and a folder lists neither: every
// save is written as a new file renamed over the old one, so progress would come back broken. A rename onto
// an existing file therefore first removes that file; in one synchronous call nothing can see the moment
// between, so the rename stays atomic for the game.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].unshift(function () {
  var rename = FS.rename;
  FS.rename = function (from, to) {
    var source = FS.lookupPath(from).node;
    var target = null;
    try {
      target = FS.lookupPath(to).node;
    } catch (missing) {
      target = null;
    }
    if (target !== null && target !== source && !FS.isDir(target.mode)) FS.unlink(to);
    rename(from, to);
  };
});
