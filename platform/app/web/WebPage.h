#pragma once
// What the page's JavaScript (tools/web/page.js) calls in the running game: automation scripts
// (the same commands as --script) and their state; and what the game asks of the page at start.
class App;

struct WebPage {
    // The app the page talks to, from its first frame on.
    static void Serve(App& app);
};
