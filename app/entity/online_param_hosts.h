#pragma once

#include <QString>

// The hosts of the built-in addresses among the remote parameters ("https://host", no trailing
// "/"); deployment settings, handed in by whoever builds the model.
struct OnlineParamHosts {
    QString web;      // the maker's web pages
    QString h5;       // the maker's H5 pages
    QString image;    // the maker's images
    QString content;  // audio, video and pictures of the content host
};
