class Demo {
  int? id;
  String? title;
  dynamic note;
  DemoOwner? owner;
  List<String>? labels;

  Demo({this.id, this.title, this.note, this.owner, this.labels});

  Demo.fromJson(Map<String, dynamic> json) {
    id = json['id'];
    title = json['title']?.toString();
    note = json['note'];
    owner = json['owner'] != null ? DemoOwner.fromJson(json['owner']) : null;
    if (json['labels'] != null) {
      labels = (json['labels'] as List)
          .map<String>((e) => e.toString())
          .toList();
    }
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'title': title,
      'note': note,
      'owner': owner?.toJson(),
      'labels': labels,
    };
  }
}

class DemoOwner {
  String? login;
  String? site;

  DemoOwner({this.login, this.site});

  DemoOwner.fromJson(Map<String, dynamic> json) {
    login = json['login']?.toString();
    site = json['site']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {'login': login, 'site': site};
  }
}
