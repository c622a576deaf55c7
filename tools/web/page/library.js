// JavaScript the game links (emcc --js-library). SDL's audio calls
// emscripten's helpers autoResumeAudioContext and dynCall without asking
// for them; the page's setup function brings them in.
mergeInto(LibraryManager.library, {
  trivora_page_link_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  trivora_page_link_sdl_helpers: function () {},
});
